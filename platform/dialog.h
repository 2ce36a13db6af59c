// Dialogs as data: a template of controls plus a dialog procedure. The dialog is
// a window of the message system (it can be sent and posted messages, retitled,
// enabled); its controls are addressed by id. Control notifications reach the
// dialog procedure as MsgCommand with wParam id | notification << 16.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/types.h"
#include "platform/window_messages.h"

// Messages a dialog procedure receives besides the standard ones.
enum DialogMessage : unsigned {
    MsgDrawItem = 43,     // lParam DrawItemInfo*: paint an item of an owner-drawn control
    MsgMeasureItem = 44,  // lParam MeasureItemInfo*: give the height of an owner-drawn list's items
    MsgInitDialog = 272,  // lParam the init parameter; the controls exist, the dialog is not shown yet
};

// Results and ids of the standard buttons.
enum DialogId : int { IdOkButton = 1, IdCancelButton = 2 };

// Notification codes (the high word of MsgCommand's wParam).
enum ControlNotification : int {
    NotifyClicked = 0,      // buttons, check boxes, radio buttons; also Enter (IdOkButton) and Escape (IdCancelButton)
    NotifySelChange = 1,    // list boxes and drop-down lists, by the user only
    NotifyDoubleClick = 2,  // list boxes
    NotifyPushed = 2,       // owner-drawn buttons: pressed
    NotifyUnpushed = 3,     // owner-drawn buttons: released
    NotifyHovered = 4,      // owner-drawn buttons: the pointer came to rest on it
    NotifyUnhovered = 5,    // owner-drawn buttons: the pointer left it
};

enum ControlKind : int {
    ControlPushButton,
    ControlDefaultButton,    // a push button that Enter presses
    ControlCheckBox,
    ControlRadioButton,
    ControlEdit,             // single-line
    ControlMultiLineEdit,    // text with CR LF line breaks
    ControlListBox,          // tab characters expand to the list's tab stops
    ControlDropDownList,     // a drop-down list of strings (not editable)
    ControlOwnerDrawList,    // an owner-drawn drop-down list (MsgMeasureItem, MsgDrawItem)
    ControlOwnerDrawListBox, // an owner-drawn list box
    ControlOwnerDrawButton,  // a push button painted by MsgDrawItem
    ControlStatic,           // text; "\n" breaks lines, long lines wrap
    ControlGroupBox,
    ControlFrame,            // a sunken static frame
    ControlOwnerDrawStatic,  // a static painted by MsgDrawItem (previews, samples)
};

enum ControlStyle : unsigned {
    ControlHidden = 0x1,
    ControlDisabled = 0x2,
    ControlGroup = 0x4,       // radio buttons: starts a new group (one checked at a time)
    ControlSorted = 0x8,      // lists: keep the items sorted
    ControlRightAlign = 0x10, // statics and edits: right-aligned text
    ControlCenter = 0x20,     // statics: centred text
    ControlReadOnly = 0x40,   // edits
};

struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlStatic;
    std::string text;
    Rect rect;  // pixels in the dialog's client area; for drop-down lists the height with the list dropped
    unsigned style = 0;
};

enum DialogStyle : unsigned {
    DialogCentred = 0x1,   // centred on the screen when shown
    DialogChild = 0x2,     // a child window of the owner (tool and status bars), not a top-level window
    DialogNoClose = 0x4,   // the window's close button is not offered
    DialogHidden = 0x8,    // modeless: created without showing it
};

struct DialogTemplate {
    std::string caption;
    int width = 0, height = 0;  // client size in pixels
    unsigned style = 0;
    std::vector<ControlTemplate> controls;
};

// Returns nonzero for a message it handled; zero leaves it to the default processing
// (painting the background, MsgClose sends IdCancelButton as a click).
using DialogProc = MsgResult (*)(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam);

// MsgDrawItem: what to paint, where, and in which state.
enum DrawItemAction : unsigned { DrawEntire = 1, DrawSelect = 2, DrawFocus = 4 };
enum DrawItemState : unsigned { ItemSelected = 1, ItemFocus = 2, ItemDisabled = 4, ItemComboField = 8 };

struct DrawItemInfo {
    int controlId = 0;
    int item = -1;          // -1: no item (an empty list, a button, a static)
    MsgParam itemData = 0;  // the item's data (ListSetItemData)
    unsigned action = DrawEntire;
    unsigned state = 0;
    Rect rect;              // in the drawing context's coordinates
    DrawContext* dc = nullptr;
};

struct MeasureItemInfo {
    int controlId = 0;
    int item = 0;          // -1: the selection field of a drop-down list, 0: the items
    MsgParam itemData = 0;
    int height = 0;        // out
};

// ---- Running dialogs ------------------------------------------------------------

// Runs a modal dialog over `owner` (other windows are disabled meanwhile) and
// returns the result given to EndDialog; -1 when the dialog cannot be created.
// Messages posted to other windows while it runs, or as it ends, are delivered
// after it has closed.
MsgResult RunDialog(WindowHandle owner, const DialogTemplate& tmpl, DialogProc proc, MsgParam initParam = 0);
// Creates a modeless dialog (shown unless DialogHidden); DestroyDialog ends it.
WindowHandle CreateModelessDialog(WindowHandle owner, const DialogTemplate& tmpl, DialogProc proc,
                                  MsgParam initParam = 0);
void DestroyDialog(WindowHandle dialog);
// Ends a modal dialog with `result` once the current message returns (also from
// MsgInitDialog: the dialog is then never shown). Hides a modeless one.
void EndDialog(WindowHandle dialog, MsgResult result);
bool IsDialog(WindowHandle w);

// A pointer-sized value the dialog procedure keeps with the dialog.
void SetDialogData(WindowHandle dialog, MsgParam value);
MsgParam GetDialogData(WindowHandle dialog);

// The typed forms for a dialog that keeps its own record: the record given to
// RunDialog or CreateModelessDialog arrives as InitParam<T>(lParam) of MsgInitDialog;
// the procedure keeps it with SetDialogData and reads it back with DialogData<T>.
template <class T>
MsgResult RunDialog(WindowHandle owner, const DialogTemplate& tmpl, DialogProc proc, T* initRecord) {
    return RunDialog(owner, tmpl, proc, reinterpret_cast<MsgParam>(initRecord));
}
template <class T>
WindowHandle CreateModelessDialog(WindowHandle owner, const DialogTemplate& tmpl, DialogProc proc, T* initRecord) {
    return CreateModelessDialog(owner, tmpl, proc, reinterpret_cast<MsgParam>(initRecord));
}
template <class T>
T* InitParam(MsgParam lParam) { return reinterpret_cast<T*>(lParam); }
template <class T>
void SetDialogData(WindowHandle dialog, T* record) { SetDialogData(dialog, reinterpret_cast<MsgParam>(record)); }
template <class T>
T* DialogData(WindowHandle dialog) { return reinterpret_cast<T*>(GetDialogData(dialog)); }

// The lParam of MsgDrawItem and MsgMeasureItem.
inline const DrawItemInfo* DrawItemOf(MsgParam lParam) { return reinterpret_cast<const DrawItemInfo*>(lParam); }
inline MeasureItemInfo* MeasureItemOf(MsgParam lParam) { return reinterpret_cast<MeasureItemInfo*>(lParam); }

// Calls `hook` with each modal dialog once it is shown, from inside its loop (tests
// and scripted runs drive the dialog by id from there and end it). nullptr removes it.
using ModalDialogHook = void (*)(WindowHandle dialog, void* context);
void SetModalDialogHook(ModalDialogHook hook, void* context);

// ---- Controls by id ---------------------------------------------------------------

bool HasDlgItem(WindowHandle dialog, int id);

// Text of any control (edits, statics, buttons, group boxes; a drop-down list's
// selected item). GetDlgText cuts to maxLength - 1 characters when maxLength > 0.
void SetDlgText(WindowHandle dialog, int id, const std::string& text);
std::string GetDlgText(WindowHandle dialog, int id, int maxLength = 0);

// Integers in text fields. Reading skips leading blanks, takes a '-' when `isSigned`,
// then digits only; anything else, an empty field or an overflow fails: 0 is returned
// and *ok is false.
void SetDlgInt(WindowHandle dialog, int id, long long value, bool isSigned);
long long GetDlgInt(WindowHandle dialog, int id, bool* ok, bool isSigned);
// The same rule on a text (for callers that read a text themselves).
long long ParseDlgInt(const std::string& text, bool* ok, bool isSigned);

// Check boxes and radio buttons.
void CheckDlgButton(WindowHandle dialog, int id, bool checked);
bool IsDlgButtonChecked(WindowHandle dialog, int id);
// Checks `check` and clears every other radio button with an id from first to last.
void CheckRadioButton(WindowHandle dialog, int firstId, int lastId, int check);

// Lists (list boxes and drop-down lists alike). Indexes start at 0; -1 is "none".
int ListAddString(WindowHandle dialog, int id, const std::string& text);  // index, -1 on failure
int ListInsertString(WindowHandle dialog, int id, int index, const std::string& text);  // -1 appends
bool ListDeleteString(WindowHandle dialog, int id, int index);
void ListReset(WindowHandle dialog, int id);
int ListCount(WindowHandle dialog, int id);
int ListGetCurSel(WindowHandle dialog, int id);
bool ListSetCurSel(WindowHandle dialog, int id, int index);  // no notification; -1 clears
std::string ListGetText(WindowHandle dialog, int id, int index);
// The first item equal to `text` (ignoring case) after `start` (-1: from the top), wrapping; -1 when none.
int ListFindExact(WindowHandle dialog, int id, const std::string& text, int start = -1);
void ListSetItemData(WindowHandle dialog, int id, int index, MsgParam data);
MsgParam ListGetItemData(WindowHandle dialog, int id, int index);
// Tab stops of a list box in dialog units (a quarter of the average character
// width each). Without any, a stop every 32 units.
void ListSetTabStops(WindowHandle dialog, int id, const std::vector<int>& stops);
// The tab stops in pixels, as the list draws them.
std::vector<int> ListTabStopPixels(WindowHandle dialog, int id);

// Stops (false) and resumes (true) the redrawing of a control, e.g. while a list is filled.
void SetDlgRedraw(WindowHandle dialog, int id, bool redraw);
// Repaints a control (owner-drawn previews after a change).
void InvalidateDlgItem(WindowHandle dialog, int id);

void EnableDlgItem(WindowHandle dialog, int id, bool enable);
bool IsDlgItemEnabled(WindowHandle dialog, int id);
void ShowDlgItem(WindowHandle dialog, int id, bool show);
bool IsDlgItemVisible(WindowHandle dialog, int id);
void SetDlgFocus(WindowHandle dialog, int id);
int GetDlgFocus(WindowHandle dialog);  // id of the focused control, 0 for none
// Selects the whole text of an edit field.
void SelectDlgText(WindowHandle dialog, int id);
// Lines of a multi-line edit field.
int GetDlgLineCount(WindowHandle dialog, int id);
void SetDlgFont(WindowHandle dialog, int id, const FontSpec& font);
// The control's rectangle in the dialog's client coordinates.
Rect GetDlgItemRect(WindowHandle dialog, int id);
// Moves and sizes a control (headings placed over a list's tab stops).
void MoveDlgItem(WindowHandle dialog, int id, const Rect& r);
// The text shown beside a control while the pointer rests on it.
void SetDlgItemTip(WindowHandle dialog, int id, const std::string& tip);
std::string GetDlgItemTip(WindowHandle dialog, int id);

// Presses a button as the user would (tests): the control's notification follows.
void ClickDlgItem(WindowHandle dialog, int id);
// Chooses a list item as the user would (tests): NotifySelChange, and with
// `doubleClick` NotifyDoubleClick.
void ChooseDlgListItem(WindowHandle dialog, int id, int index, bool doubleClick = false);
