// Internal: the window record and the widgets that host windows.
#pragma once
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/mdi.h"
#include "platform/window.h"

class QMdiArea;
class QMdiSubWindow;
class QVBoxLayout;

enum class WindowKind { Host, TopLevel, MdiClient, MdiChild, Button, Edit, ScrollBar };

struct ClassRecord {
    WindowClass cls;
    std::string name;
};

struct Window {
    const ClassRecord* cls = nullptr;
    WindowKind kind = WindowKind::Host;
    Window* parent = nullptr;  // the parent (children) or the owner (top-level windows)
    std::vector<Window*> children;
    int id = 0;
    unsigned style = 0;
    std::string text;
    std::string titleMark;      // shown after the text in a title bar, not part of the text
    std::vector<MsgParam> words;

    QWidget* widget = nullptr;  // the client area
    QWidget* outer = nullptr;   // what is placed in the parent: the widget, a top-level frame, an MDI sub-window
    int border = 0;             // a one-pixel frame around the client area

    QImage canvas;              // what the window shows; painting and outside drawing go here
    QRegion invalid;            // client coordinates
    bool erasePending = false;
    Size lastSize{-1, -1};      // size in the last MsgSize
    int lastSizeKind = -1;

    std::map<int, int> timers;  // program id -> toolkit id
    std::vector<Accelerator> accelerators;
    MenuData* menu = nullptr;
    std::vector<QRect> overChildInverts;
    QWidget* overlay = nullptr;

    // MDI client
    MdiClientInfo mdiInfo;
    std::vector<Window*> mdiOrder;
    Window* mdiActive = nullptr;

    int cursorShape = CursorArrow;  // what the window shows now
    Rect pendingRect;           // the rectangle asked for at creation
    int scrollMin = 0, scrollMax = 0, scrollPos = 0;
    bool destroying = false;
    bool moving = false;  // MoveWnd reports the size itself
    bool creating = true;
};

// The record behind a widget, walking up through its parents; nullptr for none.
Window* WindowFromWidget(QWidget* widget);
void BindWidget(QWidget* widget, Window* w);
void UnbindWidget(QWidget* widget);

// The widget under which the children of `w` live.
QWidget* ChildContainer(Window* w);

// An owned top-level window (dialog, message box, data window) stays above the
// top-level window of its owner: the desktop is told it belongs to that window.
void KeepAboveOwner(QWidget* window, QWidget* owner);
// Gives the keyboard focus back to `window` (the owner's top-level window) when a
// dialog or message box over it has closed: without a window manager nobody else does.
void GiveFocusBack(QWidget* window);

// Shows cursor `id` over the window.
void ApplyCursor(Window* w, int id);

// Sends MsgSize with the client size when it changed since the last report (or always).
void ReportSize(Window* w, bool always);
// Client size of a window.
QSize ClientSize(const Window* w);
// Paints the invalid part of the window into its canvas.
void PaintInvalid(Window* w);
void EnsureCanvas(Window* w);

// The class registered under `name` (case-insensitive), or nullptr.
ClassRecord* FindClass(const char* name);
// Every window created and not yet destroyed.
const std::set<Window*>& LiveWindows();
// True while destroyed windows (or menus) wait to be freed.
bool HasDestroyedWindows();
// How many SendMsg calls are running now; windows are freed only at depth 0.
int SendDepth();

// True when input to `w` is blocked by a modal loop of another window.
bool BlockedByModal(Window* w);
// Windows may be freed only at the outermost level; called when a message returns there.
void CollectDestroyedWindows();
// Asks for CollectDestroyedWindows once no message is being handled: at once when
// none is, else on the turn of the loop after the outermost one returns.
void FreeAfterCurrentMessage();
// Menus destroyed meanwhile (freed with the windows).
bool MenusAwaitingFree();
void FreeRetiredMenus();

// MDI internals used by the core.
void MdiChildCreated(Window* client, Window* child);
void MdiChildDestroyed(Window* client, Window* child);
bool MdiFrameCommand(Window* frame, int command);
QMdiArea* MdiAreaOf(Window* client);
QMdiSubWindow* SubWindowOf(Window* child);
void MdiUpdateMenuShift(Window* client);
void MdiBeforeMenuOpens(Window* frame, MenuData* popup);

// Menu internals.
void AttachMenuBar(Window* topLevel, MenuData* menu);
void DetachMenu(MenuData* menu);
void RebuildWindowList(MenuData* windowMenu, Window* client);
MenuData* EnsureSystemPopupAtFront(MenuData* bar, bool present, Window* target);

// The generic widget of a window: translates events into messages.
class HostWidget : public QWidget {
public:
    HostWidget(Window* w, QWidget* parent);
    Window* win;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// The frame of a top-level window: an optional menu bar above the client.
class TopLevelWidget : public QWidget {
public:
    TopLevelWidget(Window* w);
    Window* win;
    QVBoxLayout* layout;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};
