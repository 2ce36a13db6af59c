// Icons by their freedesktop names: the desktop theme's first, the program's own
// (compiled in from packaging/icons/actions) where the theme has none. Both are
// drawn at the painter's device pixel ratio, so they stay sharp on dense screens.
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/draw.h"
#include "platform/qt/qt_draw_internal.h"

bool DrawContext::DrawNamedIcon(const Rect& r, const std::string& name) {
    if (name.empty() || r.right <= r.left || r.bottom <= r.top) return false;
    const Point a = impl_->ToDevice(Point{r.left, r.top}), b = impl_->ToDevice(Point{r.right, r.bottom});
    const QRect target(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
    QPainter* p = impl_->painter;
    const QString icon = QString::fromStdString(name);
    if (!QIcon::themeName().isEmpty() && QIcon::hasThemeIcon(icon)) {
        QIcon::fromTheme(icon).paint(p, target);
        return true;
    }
    QSvgRenderer own(QStringLiteral(":/icons/") + icon + QStringLiteral(".svg"));
    if (!own.isValid()) return false;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    own.render(p, QRectF(target));
    p->restore();
    return true;
}
