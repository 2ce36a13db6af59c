// Menus built from tables over QMenuBar and QMenu. Items are found by command id
// through every level; choosing one sends MsgCommand to the owner (MsgSysCommand
// to the target window for system-menu items).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>

#include "platform/menu.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_text.h"

// Builds a tree of MenuData from item tables and keeps a record beside each QAction, so that state
// is read from the records and written to both. NewMenu connects the toolkit's signals; a choice
// goes through Choose, which notes it on the root menu and sends the message. The two flags here
// mark items this code adds itself: the maximised child's system popup and the list of MDI
// children. Menus are not deleted at once: DestroyTree makes them inert and queues them, and
// FreeRetiredMenus frees them later.
enum : unsigned { ItemSystem = 0x10000, ItemWindowList = 0x20000 };

// One item of a menu. The text is a copy, so the caller's table may go away. For a popup, sub is
// set and action is the submenu's own menuAction, which belongs to that QMenu.
struct MenuItemRecord {
    int command = 0;
    std::string text;
    unsigned flags = 0;
    MenuData* sub = nullptr;
    QAction* action = nullptr;
};

// Either qbar or qmenu is set, as bar says. An item's index in items is its position for the
// program, with separators counted.
struct MenuData {
    bool bar = false;
    QMenuBar* qbar = nullptr;
    QMenu* qmenu = nullptr;
    std::vector<MenuItemRecord> items;
    MenuData* parentMenu = nullptr;
    Window* owner = nullptr;        // receives MsgInitMenuPopup, MsgMenuSelect and commands
    Window* sysTarget = nullptr;    // system popups: receives MsgSysCommand
    // Choose sets these two on the root of the tree, and TrackPopupMenu reads them after the popup
    // closes.
    bool chosen = false;
    int lastChosen = 0;
    // The receiver of every handler connected for this menu: deleting it cuts them all.
    std::unique_ptr<QObject> handlers = std::make_unique<QObject>();
};

namespace {

// Usually just the root has an owner, so a nested popup finds it by walking up; the nearest one
// wins.
Window* OwnerOf(MenuData* m) {
    for (MenuData* p = m; p; p = p->parentMenu)
        if (p->owner) return p->owner;
    return nullptr;
}

MenuData* Root(MenuData* m) {
    while (m->parentMenu) m = m->parentMenu;
    return m;
}

// A menu without a parent counts as position 0. The system popup at the front of the bar counts
// too, so it moves the first ordinary popup from 0 to 1.
int PositionInParent(MenuData* m) {
    if (!m->parentMenu) return 0;
    auto& items = m->parentMenu->items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].sub == m) return static_cast<int>(i);
    return 0;
}

// The choice is noted before the message goes out, and nothing in the menu is touched after it,
// because the handler may change or destroy the menu.
void Choose(MenuData* m, MenuItemRecord& item) {
    MenuData* root = Root(m);
    root->lastChosen = item.command;
    root->chosen = true;
    if (item.flags & ItemSystem) {
        // The target is read from the popup that holds the item, not from the owner, so the
        // command reaches the child and not the frame.
        if (IsWnd(m->sysTarget)) SendMsg(m->sysTarget, MsgSysCommand, item.command, 0);
        return;
    }
    Window* owner = OwnerOf(m);
    if (IsWnd(owner)) SendMsg(owner, MsgCommand, MakeParam(item.command, 0), 0);
}

MenuData* NewMenu(bool bar);

// Creates the item's action and inserts it ahead of before, or at the end when that is null. Pass
// the record stored in m->items, as the action is written back into it.
QAction* MakeAction(MenuData* m, MenuItemRecord& rec, QAction* before) {
    QWidget* host = m->bar ? static_cast<QWidget*>(m->qbar) : static_cast<QWidget*>(m->qmenu);
    QAction* a = nullptr;
    if (rec.flags & MenuSeparator) {
        a = new QAction(host);
        a->setSeparator(true);
    } else if (rec.sub) {
        a = rec.sub->qmenu->menuAction();
        rec.sub->qmenu->setTitle(QtText(rec.text));
    } else {
        a = new QAction(QtText(rec.text), host);
        // Only a checked item is checkable, so unchecked items show no empty box.
        a->setCheckable(rec.flags & MenuChecked);
        a->setChecked(rec.flags & MenuChecked);
        // The handler keeps the command and not the record, because records move when items are
        // added or removed. If two items share a command, the first one in the menu is chosen.
        int command = rec.command;
        QObject::connect(a, &QAction::triggered, m->handlers.get(), [m, command]() {
            for (auto& it : m->items)
                if (it.command == command && !it.sub && !(it.flags & MenuSeparator)) {
                    // The check mark is the program's to set.
                    it.action->setChecked(it.flags & MenuChecked);
                    Choose(m, it);
                    return;
                }
        });
    }
    a->setEnabled(!(rec.flags & MenuGrayed));
    if (m->bar)
        m->qbar->insertAction(before, a);
    else
        m->qmenu->insertAction(before, a);
    rec.action = a;
    return a;
}

void Populate(MenuData* m, const std::vector<MenuItem>& items);

// Works with Populate to build nested popups to any depth. An item becomes a popup if it has items
// or carries MenuPopup, so a popup may start empty and be filled later.
MenuItemRecord MakeRecord(MenuData* m, const MenuItem& item) {
    MenuItemRecord rec;
    rec.command = item.command;
    rec.text = item.text ? item.text : "";
    rec.flags = item.flags;
    if (!item.items.empty() || (item.flags & MenuPopup)) {
        rec.sub = NewMenu(false);
        rec.sub->parentMenu = m;
        Populate(rec.sub, item.items);
        rec.flags |= MenuPopup;
    }
    return rec;
}

void Populate(MenuData* m, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        // Stored first, so that MakeAction writes the action into the record that stays and not
        // into a temporary.
        m->items.push_back(MakeRecord(m, item));
        MakeAction(m, m->items.back(), nullptr);
    }
}

// Every connection here uses m->handlers as its receiver, since the lambdas hold a plain pointer
// to m and must stop before m is deleted.
MenuData* NewMenu(bool bar) {
    auto* m = new MenuData;
    m->bar = bar;
    if (bar) {
        m->qbar = new QMenuBar;
        // A popup title in the bar has no help text of its own. The bar also reports
        // the items hovered in its popups; those are the popups' to report.
        QObject::connect(m->qbar, &QMenuBar::hovered, m->handlers.get(), [m](QAction* a) {
            bool title = false;
            for (const auto& it : m->items) title = title || it.action == a;
            if (title && IsWnd(m->owner)) SendMsg(m->owner, MsgMenuSelect, 0, MenuSelectPopup);
        });
    } else {
        m->qmenu = new QMenu;
        QObject::connect(m->qmenu, &QMenu::aboutToShow, m->handlers.get(), [m]() {
            Window* owner = OwnerOf(m);
            // The list of children is brought up to date before the program hears of the opening,
            // so its handler sees the final items and may change them.
            if (IsWnd(owner)) MdiBeforeMenuOpens(owner, m);
            if (IsWnd(owner)) SendMsg(owner, MsgInitMenuPopup, reinterpret_cast<MsgParam>(m), PositionInParent(m));
        });
        QObject::connect(m->qmenu, &QMenu::aboutToHide, m->handlers.get(), [m]() {
            Window* owner = OwnerOf(m);
            // The menu as a whole closes with a popup of the bar or a popup of its own.
            const bool outermost = !m->parentMenu || m->parentMenu->bar;
            if (IsWnd(owner) && outermost) SendMsg(owner, MsgMenuSelect, 0, MenuSelectClosed);
        });
        QObject::connect(m->qmenu, &QMenu::hovered, m->handlers.get(), [m](QAction* a) {
            Window* owner = OwnerOf(m);
            if (!IsWnd(owner)) return;
            for (auto& it : m->items) {
                // An action that is not among this menu's own items sends nothing from here.
                if (it.action != a) continue;
                // Popups and separators have no command to report, so 0 is sent; the flags tell a
                // popup from an item.
                int command = (it.sub || (it.flags & MenuSeparator)) ? 0 : it.command;
                unsigned flags = (it.sub ? unsigned(MenuSelectPopup) : 0u) | ((it.flags & ItemSystem) ? unsigned(MenuSelectSystem) : 0u);
                SendMsg(owner, MsgMenuSelect, command, flags);
                return;
            }
        });
    }
    return m;
}

// Searches depth first in item order, so the first match wins. Popups and separators do not match,
// even when the number is the same. The pointer goes into holder's items and is valid only until
// that list changes.
MenuItemRecord* FindItem(MenuData* m, int command, MenuData** holder) {
    if (!m) return nullptr;
    for (auto& it : m->items) {
        if (!it.sub && !(it.flags & MenuSeparator) && it.command == command) {
            if (holder) *holder = m;
            return &it;
        }
        if (it.sub)
            if (MenuItemRecord* r = FindItem(it.sub, command, holder)) return r;
    }
    return nullptr;
}

// Destroyed menus wait here until no message is being handled: the toolkit may
// still be inside the activation of one of their items (File > Exit destroys the
// frame and its menu bar from the bar's own item).
struct RetiredMenu {
    MenuData* menu;
    QPointer<QWidget> widget;  // may go first with the window that held it
};
// Filled by DestroyTree and emptied by FreeRetiredMenus.
std::vector<RetiredMenu> g_retired;

// Queues each submenu as an entry of its own, ahead of its parent. The caller must already have
// dropped any record that points to this menu, because the parent is not updated here.
void DestroyTree(MenuData* m) {
    for (auto& it : m->items)
        if (it.sub) DestroyTree(it.sub);
    // Inert from now on: its handlers find no owner, target or parent.
    m->owner = nullptr;
    m->sysTarget = nullptr;
    m->parentMenu = nullptr;
    QWidget* widget = m->qmenu ? static_cast<QWidget*>(m->qmenu) : static_cast<QWidget*>(m->qbar);
    g_retired.push_back(RetiredMenu{m, widget});
    FreeAfterCurrentMessage();
}

void RemoveAt(MenuData* m, std::size_t i) {
    // A copy, since the erase destroys or overwrites the stored record.
    MenuItemRecord rec = m->items[i];
    m->items.erase(m->items.begin() + static_cast<long>(i));
    if (rec.sub) {
        // A popup's action is not deleted here: it is the QMenu's menuAction and goes with that
        // widget.
        if (m->bar)
            m->qbar->removeAction(rec.action);
        else
            m->qmenu->removeAction(rec.action);
        DestroyTree(rec.sub);
    } else {
        // The item may be the one being chosen: it goes with the next turn of the loop.
        QObject::disconnect(rec.action, nullptr, m->handlers.get(), nullptr);
        if (m->bar)
            m->qbar->removeAction(rec.action);
        else
            m->qmenu->removeAction(rec.action);
        rec.action->deleteLater();
    }
}

}  // namespace

bool MenusAwaitingFree() { return !g_retired.empty(); }

void FreeRetiredMenus() {
    std::vector<RetiredMenu> retired;
    // Works on a list of its own, so a menu retired meanwhile goes into the emptied g_retired and
    // waits for the next call.
    retired.swap(g_retired);
    for (RetiredMenu& r : retired) {
        // The handlers go before the widget and the MenuData. The widget lives on until its
        // deferred deletion, and a signal from it must not reach a deleted menu.
        r.menu->handlers.reset();
        if (r.widget) r.widget->deleteLater();
        delete r.menu;
    }
}

MenuHandle CreateMenuFromTable(const std::vector<MenuItem>& items, bool popup) {
    // Comes first because Qt widgets need a running QApplication.
    StartPlatform();
    MenuData* m = NewMenu(!popup);
    Populate(m, items);
    return m;
}

void DestroyMenu(MenuHandle menu) {
    if (!menu) return;
    // The window must not keep a pointer to a menu that is about to be freed.
    if (menu->owner && menu->owner->menu == menu) menu->owner->menu = nullptr;
    DestroyTree(menu);
}

void AttachMenuBar(Window* topLevel, MenuData* menu) {
    auto* top = dynamic_cast<TopLevelWidget*>(topLevel->outer);
    if (!top) return;
    // A menu that is replaced is only taken off the window, not destroyed. Its bar loses its
    // parent, so it does not go with the window, and the caller may attach it again or destroy it.
    if (topLevel->menu && topLevel->menu != menu) {
        topLevel->menu->owner = nullptr;
        top->layout->setMenuBar(nullptr);
        topLevel->menu->qbar->setParent(nullptr);
    }
    topLevel->menu = menu;
    if (!menu) return;
    menu->owner = topLevel;
    top->layout->setMenuBar(menu->qbar);
    // Lays out at once, so that the ReportSize call in SetWindowMenu works from the size that the
    // new bar leaves.
    top->layout->activate();
}

// Goes further than AttachMenuBar with null: after the window and the menu let go of each other,
// the whole tree is retired.
void DetachMenu(MenuData* menu) {
    if (!menu) return;
    Window* owner = menu->owner;
    menu->owner = nullptr;
    if (owner) owner->menu = nullptr;
    DestroyTree(menu);
}

void SetWindowMenu(WindowHandle w, MenuHandle menu) {
    // Only top-level windows take a menu, and it must be a bar; null is allowed and removes the
    // current one.
    if (!IsWnd(w) || w->kind != WindowKind::TopLevel || (menu && !menu->bar)) return;
    AttachMenuBar(w, menu);
    // The bar takes its height from the client area, so the window is told its size again.
    ReportSize(w, false);
}

MenuHandle GetWindowMenu(WindowHandle w) { return IsWnd(w) ? w->menu : nullptr; }

// Null means either a position out of range or an item that is not a popup.
MenuHandle GetSubMenu(MenuHandle menu, int position) {
    if (!menu || position < 0 || position >= static_cast<int>(menu->items.size())) return nullptr;
    return menu->items[position].sub;
}

// Gives the popup, at any depth, that directly holds the command.
MenuHandle FindMenuOf(MenuHandle menu, int command) {
    MenuData* holder = nullptr;
    return FindItem(menu, command, &holder) ? holder : nullptr;
}

bool EnableMenuItem(MenuHandle menu, int command, bool enable) {
    MenuItemRecord* it = FindItem(menu, command, nullptr);
    if (!it) return false;
    // Record and action change together, because the queries and the simulated commands read the
    // flags while the toolkit reads the action. The result says whether the item was found, not
    // its earlier state.
    it->flags = enable ? (it->flags & ~MenuGrayed) : (it->flags | MenuGrayed);
    it->action->setEnabled(enable);
    return true;
}

bool CheckMenuItem(MenuHandle menu, int command, bool check) {
    MenuItemRecord* it = FindItem(menu, command, nullptr);
    if (!it) return false;
    it->flags = check ? (it->flags | MenuChecked) : (it->flags & ~MenuChecked);
    // Checkable has to come first, since Qt ignores a check on an action that cannot be checked.
    it->action->setCheckable(check);
    it->action->setChecked(check);
    return true;
}

bool IsMenuItemEnabled(MenuHandle menu, int command) {
    MenuItemRecord* it = FindItem(menu, command, nullptr);
    // An unknown command counts as not enabled.
    return it && !(it->flags & MenuGrayed);
}

bool IsMenuItemChecked(MenuHandle menu, int command) {
    MenuItemRecord* it = FindItem(menu, command, nullptr);
    return it && (it->flags & MenuChecked);
}

bool DeleteMenuItem(MenuHandle menu, int command) {
    MenuData* holder = nullptr;
    MenuItemRecord* it = FindItem(menu, command, &holder);
    if (!it) return false;
    // FindItem returns an address inside holder's items, so subtracting the start of the array
    // gives the index.
    RemoveAt(holder, static_cast<std::size_t>(it - holder->items.data()));
    return true;
}

bool DeleteMenuItemAt(MenuHandle menu, int position) {
    if (!menu || position < 0 || position >= static_cast<int>(menu->items.size())) return false;
    RemoveAt(menu, static_cast<std::size_t>(position));
    return true;
}

bool AppendMenuItem(MenuHandle menu, const MenuItem& item) {
    if (!menu) return false;
    menu->items.push_back(MakeRecord(menu, item));
    MakeAction(menu, menu->items.back(), nullptr);
    return true;
}

int MenuItemCount(MenuHandle menu) { return menu ? static_cast<int>(menu->items.size()) : 0; }

// Returns 0 for a position out of range, a popup or a separator, so 0 alone does not tell these
// apart.
int MenuItemCommand(MenuHandle menu, int position) {
    if (!menu || position < 0 || position >= static_cast<int>(menu->items.size())) return 0;
    const auto& it = menu->items[position];
    return (it.sub || (it.flags & MenuSeparator)) ? 0 : it.command;
}

std::string MenuItemText(MenuHandle menu, int position) {
    if (!menu || position < 0 || position >= static_cast<int>(menu->items.size())) return std::string();
    return menu->items[position].text;
}

namespace {
// When set, TrackPopupMenu asks this function for the command and shows no popup.
PopupMenuHook g_popupHook = nullptr;
}
void SetPopupMenuHook(PopupMenuHook hook) { g_popupHook = hook; }

// Shows the popup and returns once it has closed, giving the chosen command or 0. The command has
// by then also been sent to commandTarget, or to owner if that is not a window.
int TrackPopupMenu(MenuHandle popup, WindowHandle owner, Point clientPoint, WindowHandle commandTarget) {
    if (!popup || popup->bar || !IsWnd(owner)) return 0;
    if (g_popupHook) {
        int command = g_popupHook(popup, owner, clientPoint);
        MenuData* holder = nullptr;
        MenuItemRecord* item = command ? FindItem(popup, command, &holder) : nullptr;
        // The hook's answer has to pass the same limits as a click: an unknown or greyed command
        // counts as no choice.
        if (!item || (item->flags & MenuGrayed)) return 0;
        Window* target = IsWnd(commandTarget) ? commandTarget : owner;
        SendMsg(target, MsgCommand, MakeParam(command, 0), 0);
        return command;
    }
    Window* savedOwner = popup->owner;
    // OwnerOf reads this field, so opening, highlighting and choosing all report to the target for
    // this one showing; the earlier owner returns afterwards.
    popup->owner = IsWnd(commandTarget) ? commandTarget : owner;
    // Cleared so that a choice from an earlier showing is not returned when this one is dismissed.
    popup->chosen = false;
    popup->lastChosen = 0;
    // Client coordinates begin inside the border: the point (10, 20) with a border of 2 is (12,
    // 22) in the widget, which is then mapped to the screen.
    QPoint global = owner->widget->mapToGlobal(QPoint(clientPoint.x + owner->border, clientPoint.y + owner->border));
    popup->qmenu->exec(global);
    popup->owner = savedOwner;
    return popup->chosen ? popup->lastChosen : 0;
}

// Takes the path of a real click from Choose onwards, and refuses greyed items as the toolkit
// would.
bool SimulateMenuCommand(WindowHandle owner, int command) {
    if (!IsWnd(owner) || !owner->menu) return false;
    MenuData* holder = nullptr;
    MenuItemRecord* it = FindItem(owner->menu, command, &holder);
    if (!it || (it->flags & MenuGrayed)) return false;
    Choose(holder, *it);
    return true;
}

void SimulateMenuHover(WindowHandle owner, int command) {
    if (!IsWnd(owner) || !owner->menu) return;
    MenuData* holder = nullptr;
    MenuItemRecord* it = FindItem(owner->menu, command, &holder);
    // An item that sits directly in the bar has no popup to report it, so nothing is sent.
    if (!it || !holder->qmenu) return;
    // The toolkit reports a highlighted item from its popup first, then from the bar.
    emit holder->qmenu->hovered(it->action);
    if (QMenuBar* bar = Root(holder)->qbar) emit bar->hovered(it->action);
}

void SimulateMenuClose(WindowHandle owner, int position) {
    if (!IsWnd(owner) || !owner->menu) return;
    // Emits the signal itself, so the handler connected in NewMenu decides whether MsgMenuSelect
    // is sent.
    if (MenuData* sub = GetSubMenu(owner->menu, position); sub && sub->qmenu) emit sub->qmenu->aboutToHide();
}

void SimulateMenuOpen(WindowHandle owner, int position) {
    if (!IsWnd(owner) || !owner->menu) return;
    MenuData* sub = GetSubMenu(owner->menu, position);
    // Repeats the steps of the aboutToShow handler in the same order, without showing the popup.
    if (sub) MdiBeforeMenuOpens(owner, sub);
    if (sub && IsWnd(owner)) SendMsg(owner, MsgInitMenuPopup, reinterpret_cast<MsgParam>(sub), position);
}

// ---- The MDI pieces of the frame menu ------------------------------------------------

void RebuildWindowList(MenuData* windowMenu, Window* client) {
    if (!windowMenu) return;
    // Runs from the end, because each removal shifts only the items behind it, which have been
    // visited.
    for (std::size_t i = windowMenu->items.size(); i-- > 0;)
        if (windowMenu->items[i].flags & ItemWindowList) RemoveAt(windowMenu, i);
    std::vector<WindowHandle> kids = MdiChildren(client);
    if (kids.empty()) return;
    MenuItem sep;
    sep.flags = MenuSeparator;
    windowMenu->items.push_back(MakeRecord(windowMenu, sep));
    // Marked on the stored record, so the next rebuild finds and removes the separator along with
    // the list.
    windowMenu->items.back().flags |= ItemWindowList;
    MakeAction(windowMenu, windowMenu->items.back(), nullptr);
    WindowHandle active = MdiGetActive(client);
    // Only the first nine children are listed, each with its digit as the access key. With a first
    // id of 500 the third child reads "&3" and its title, with the command 502, which
    // MdiFrameCommand turns back into index 2.
    for (std::size_t i = 0; i < kids.size() && i < 9; ++i) {
        std::string text = "&" + std::to_string(i + 1) + " " + GetWndText(kids[i]);
        MenuItem item;
        item.command = client->mdiInfo.firstChildId + static_cast<int>(i);
        // The item only borrows this text; MakeRecord copies it before the string goes out of
        // scope.
        item.text = text.c_str();
        item.flags = kids[i] == active ? unsigned(MenuChecked) : 0u;
        windowMenu->items.push_back(MakeRecord(windowMenu, item));
        windowMenu->items.back().flags |= ItemWindowList;
        MakeAction(windowMenu, windowMenu->items.back(), nullptr);
    }
}

// Keeps (or removes) the maximised child's system menu as the first popup of the
// bar, so that positions count it as the program expects.
MenuData* EnsureSystemPopupAtFront(MenuData* bar, bool present, Window* target) {
    if (!bar || !bar->bar) return nullptr;
    bool has = !bar->items.empty() && (bar->items[0].flags & ItemSystem);
    if (has && !present) {
        RemoveAt(bar, 0);
        return nullptr;
    }
    if (has) {
        // An existing popup is kept and only pointed at the new child, so going from one maximised
        // child to another does not shift the positions.
        bar->items[0].sub->sysTarget = target;
        return bar->items[0].sub;
    }
    if (!present) return nullptr;
    // Maximize is greyed because the popup is there only while its child is maximised.
    static const std::vector<MenuItem> systemItems = {
        {SysRestore, "&Restore", 0, {}},
        {SysMove, "&Move", 0, {}},
        {SysSize, "&Size", 0, {}},
        {SysMinimize, "Mi&nimize", 0, {}},
        {SysMaximize, "Ma&ximize", MenuGrayed, {}},
        {0, "", MenuSeparator, {}},
        {SysClose, "&Close\tCtrl+F4", 0, {}},
        {0, "", MenuSeparator, {}},
        {SysNextWindow, "Nex&t\tCtrl+F6", 0, {}},
    };
    MenuItemRecord rec;
    rec.text = "-";
    rec.flags = unsigned(MenuPopup) | unsigned(ItemSystem);
    rec.sub = NewMenu(false);
    rec.sub->parentMenu = bar;
    rec.sub->sysTarget = target;
    Populate(rec.sub, systemItems);
    // The mark can follow Populate because Choose and the hover handler read the flags when they
    // run. Without it these commands would go to the frame as MsgCommand.
    for (auto& it : rec.sub->items) it.flags |= ItemSystem;
    // Taken before the insert, while items[0] is still the old first item; null for an empty bar
    // makes MakeAction append.
    QAction* before = bar->items.empty() ? nullptr : bar->items[0].action;
    bar->items.insert(bar->items.begin(), rec);
    // Called on the inserted copy, since the action must be kept in the bar's record and not in
    // rec.
    MakeAction(bar, bar->items.front(), before);
    return bar->items.front().sub;
}
