// Windows and messages. A window is a record with a class (name, procedure,
// cursor, background, window words), a parent, children, an id, a rectangle and
// a text. SendMsg calls the window procedure at once and returns its result (it
// nests and re-enters); PostMsg queues the message behind the current one, in
// FIFO order. Events of the display arrive as the standard messages of
// window_messages.h.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/types.h"
#include "platform/window_messages.h"

using WindowProc = MsgResult (*)(WindowHandle, unsigned msg, MsgParam wParam, MsgParam lParam);

// ---- Start-up and the message loop -------------------------------------------

// Starts the display layer once (idempotent): the toolkit application object, the
// message-box implementation and the standard classes ("button", "edit",
// "scrollbar", "mdiclient"). Tests call it with argc 0.
void StartPlatform(int argc = 0, char** argv = nullptr);

// Runs the message loop until QuitMessageLoop; returns its exit code.
int RunMessageLoop();
void QuitMessageLoop(int exitCode);

// Runs a nested (modal) loop until `done` becomes true. While it runs, the other
// top-level windows are disabled, accelerators are not translated, and posted
// messages are delivered only to `modal` and its descendants; messages posted to
// any other window wait, in order, until the loop has ended.
void RunModalLoop(WindowHandle modal, const bool& done);

// Delivers queued events and posted messages that are ready, then returns.
// Tests use it in place of a message loop.
void ProcessPendingMessages();

// ---- Classes --------------------------------------------------------------------

enum CursorId : int {
    CursorArrow = -1,
    CursorWait = -2,
    CursorSizeNS = -3,
    CursorSizeWE = -4,
    CursorCross = -5,
    CursorIBeam = -6,
    // positive numbers: cursors registered by the program (RegisterCursor)
};

struct WindowClass {
    const char* name = nullptr;
    WindowProc proc = nullptr;
    int cursor = CursorArrow;
    bool hasBackground = true;  // the default erase fills `background`
    Color background = MakeColor(192, 192, 192);
    int windowWords = 0;        // pointer-sized words, read with GetWindowWord
    bool doubleClicks = false;  // MsgLButtonDblClk instead of a second MsgLButtonDown
};

// Registers a class by name (case-insensitive); false when the name is taken.
bool RegisterWindowClass(const WindowClass& cls);
bool IsWindowClassRegistered(const char* name);

// ---- Creation and the tree ------------------------------------------------------

enum WindowStyle : unsigned {
    StyleChild = 0x1,       // a child of `parent` (otherwise a top-level window owned by it)
    StyleVisible = 0x2,
    StyleBorder = 0x4,      // a one-pixel black frame inside the window rectangle
    StyleMinimized = 0x8,   // MDI children and top-level windows
    StyleMaximized = 0x10,
    StyleDisabled = 0x20,
    StyleHorizontal = 0x40, // "scrollbar": horizontal (otherwise vertical)
    StyleDefaultButton = 0x80,
};

// The lParam of MsgCreate.
struct CreateInfo {
    void* createParam = nullptr;
    WindowHandle parent = nullptr;
    int id = 0;
    Rect rect;           // in the parent's client coordinates
    unsigned style = 0;
    const char* title = "";
};

inline const CreateInfo* CreateInfoOf(MsgParam lParam) { return reinterpret_cast<const CreateInfo*>(lParam); }

// Rect value meaning "let the system choose" (MDI children, top-level windows).
constexpr std::int32_t DefaultPosition = INT32_MIN;

// Creates a window. The procedure receives MsgCreate first; a reply of -1 cancels
// the creation: the window receives MsgDestroy, is removed with everything it made,
// and nullptr is returned. On success the window receives MsgSize with its size.
WindowHandle CreateWnd(const char* className, const char* title, unsigned style, const Rect& rect,
                       WindowHandle parent, int id, void* createParam = nullptr);
// Destroys the window and its children (children first receive MsgDestroy after
// their parent); posted messages to them are dropped. False for an invalid handle.
bool DestroyWnd(WindowHandle w);
// True while `w` is a live window.
bool IsWnd(WindowHandle w);

WindowHandle GetParentWnd(WindowHandle w);
// Children in creation order.
std::vector<WindowHandle> GetChildWindows(WindowHandle w);
WindowHandle GetChildById(WindowHandle parent, int id);
int GetWndId(WindowHandle w);
std::string GetWndClassName(WindowHandle w);
// The child of `parent` whose rectangle holds the client point (visible children
// only); `parent` itself when none does, nullptr outside the parent.
WindowHandle ChildFromPoint(WindowHandle parent, Point p);

// ---- Messages -------------------------------------------------------------------

MsgResult SendMsg(WindowHandle w, unsigned msg, MsgParam wParam = 0, MsgParam lParam = 0);
// Queues the message; false when `w` is not a window.
bool PostMsg(WindowHandle w, unsigned msg, MsgParam wParam = 0, MsgParam lParam = 0);
// The pointer parameters of the standard messages: the drawing context of MsgPaint and
// MsgEraseBackground; the window of MsgMdiActivate, MsgSetCursor and MsgCommand.
inline DrawContext* PaintContextOf(MsgParam wParam) { return reinterpret_cast<DrawContext*>(wParam); }
inline WindowHandle WindowOf(MsgParam param) { return reinterpret_cast<WindowHandle>(param); }
// The default processing of a message: erase with the class background, close
// destroys, MDI children and the frame do their system work, set-cursor sets the
// class cursor. Window procedures return it for the messages they do not handle.
MsgResult DefaultWndProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam);

// ---- Words, text, geometry -----------------------------------------------------

MsgParam GetWindowWord(WindowHandle w, int index);
MsgParam SetWindowWord(WindowHandle w, int index, MsgParam value);  // returns the old value
// A window word holding a pointer to the window's own record.
template <class T>
T* GetWindowPointer(WindowHandle w, int index) { return reinterpret_cast<T*>(GetWindowWord(w, index)); }
template <class T>
void SetWindowPointer(WindowHandle w, int index, T* record) {
    SetWindowWord(w, index, reinterpret_cast<MsgParam>(record));
}


void SetWndText(WindowHandle w, const std::string& text);
std::string GetWndText(WindowHandle w);
// A mark shown after a window's text in its title bar ("" for none); the window's text
// (GetWndText) stays without it.
void SetWndTitleMark(WindowHandle w, const std::string& mark);
// The title as a title bar shows it: the text and its mark.
std::string GetShownTitle(WindowHandle w);

// Client rectangle: (0, 0, width, height).
Rect GetClientRect(WindowHandle w);
// The window rectangle in its parent's client coordinates. For top-level windows:
// the screen position of the window's corner and its size without the desktop's
// frame, as MoveWnd takes them.
Rect GetWindowRect(WindowHandle w);
// Moves and sizes the window (rectangle in the parent's client coordinates) and
// always delivers MsgSize afterwards, also when the size did not change and when
// the window is hidden.
void MoveWnd(WindowHandle w, const Rect& r, bool repaint = true);
// Maps a point from the client coordinates of `from` to those of `to` (nullptr = screen).
Point MapPoint(WindowHandle from, WindowHandle to, Point p);

enum ShowCommand : int {
    ShowHide = 0,
    ShowNormal = 1,   // show and restore
    ShowMinimized = 2,
    ShowMaximized = 3,
    ShowNoActivate = 4,  // show without activating, keep the state
    ShowRestore = 9,
};
void ShowWnd(WindowHandle w, int command);
bool IsWndVisible(WindowHandle w);  // shown itself (its parents may still be hidden)
bool IsWndMinimized(WindowHandle w);
bool IsWndMaximized(WindowHandle w);
void EnableWnd(WindowHandle w, bool enable);
bool IsWndEnabled(WindowHandle w);
// Brings a top-level window to the front and activates it.
void ActivateWnd(WindowHandle w);
// The smallest size the user can give a top-level window.
void SetMinimumTrackSize(WindowHandle w, int cx, int cy);
// The icon of a top-level window or MDI child.
void SetWndIcon(WindowHandle w, const Image& icon);

// ---- Painting -------------------------------------------------------------------

// Marks the area (nullptr: the whole client area) for repainting; the window gets
// MsgEraseBackground (when `erase`) and MsgPaint once the current message is done.
void InvalidateWnd(WindowHandle w, const Rect* r = nullptr, bool erase = true);
// Paints the invalid area now, before returning.
void UpdateWnd(WindowHandle w);
// A drawing context on the window's client area outside painting. What it draws
// stays on the window until the area is next painted; inverting twice restores it.
std::unique_ptr<DrawContext> GetWindowDrawContext(WindowHandle w);
// Inverts a rectangle of `w`'s client area drawn above its children (a sizer's
// line across the panes). Calling it again with the same rectangle removes it.
void InvertOverChildren(WindowHandle w, const Rect& r);

// ---- Input ------------------------------------------------------------------------

// Mouse capture: every mouse message goes to `w` until released.
void SetCapture(WindowHandle w);
void ReleaseCapture();
WindowHandle GetCapture();

// Keyboard focus.
void SetFocusWnd(WindowHandle w);
WindowHandle GetFocusWnd();
// The top-level window that has the keyboard focus, or nullptr.
WindowHandle GetActiveTopLevel();
// The top-level window that the desktop keeps `w` (an owned dialog or tool window) above, or nullptr.
WindowHandle GetStackingOwner(WindowHandle w);

// Cursors. `rows` draws a cursor: '#' black, 'o' white, other characters transparent;
// all rows have the same length.
bool RegisterCursor(int id, const std::vector<std::string>& rows, int hotX, int hotY);
// Registers the drawing-tool cursors the program uses by number: 1001 select,
// 1002 vertical line, 1003 horizontal line, 1004 trend line, 1006 text,
// 148 parallel lines, 120 speed resistance.
void RegisterToolCursors();
// The cursor a window shows now (tests): a CursorId or a registered number.
int GetWindowCursorShape(WindowHandle w);
// Sets the pointer shape until the next set-cursor message or move.
void SetCursorShape(int cursorId);
// Moves the pointer to a client point of `w` (no effect where the desktop forbids it).
void MovePointer(WindowHandle w, Point p);
// Position of the pointer in the client coordinates of `w`.
Point GetPointerPosition(WindowHandle w);

// The wait cursor shown, and painted, before blocking work starts; restored on
// destruction. Nests.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
bool IsWaitCursorShown();

// Keys of accelerator tables: letters and digits as their upper-case characters.
enum Key : int {
    KeyBackspace = 0x08,
    KeyTab = 0x09,
    KeyReturn = 0x0D,
    KeyEscape = 0x1B,
    KeyPageUp = 0x21,
    KeyPageDown = 0x22,
    KeyEnd = 0x23,
    KeyHome = 0x24,
    KeyLeft = 0x25,
    KeyUp = 0x26,
    KeyRight = 0x27,
    KeyDown = 0x28,
    KeyDelete = 0x2E,
    KeyF1 = 0x70, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10, KeyF11, KeyF12,
};
enum KeyModifier : unsigned { ModShift = 0x1, ModControl = 0x2, ModAlt = 0x4 };

struct Accelerator {
    int key = 0;
    unsigned modifiers = 0;
    int command = 0;
};

// Installs the accelerator table of a top-level window. A key pressed in that
// window or any window below it (modal loops excepted) that matches an entry is
// taken before the focused control sees it: the window gets MsgCommand with
// wParam command | 1 << 16.
void SetAccelerators(WindowHandle topLevel, const std::vector<Accelerator>& table);

// Delivers a mouse message to `w` at a client point as the user's mouse would:
// parents hear of presses (MsgParentNotify, MsgMouseActivate) and capture applies.
// msg: MsgMouseMove, MsgLButtonDown/Up/DblClk, MsgRButtonDown/Up; flags: MouseFlags.
void SimulateMouse(WindowHandle w, unsigned msg, Point p, unsigned flags = 0);

// Sends a key press as the user would type it, to the focused window (tests, demo).
void SimulateKeyPress(int key, unsigned modifiers);

// ---- Timers ---------------------------------------------------------------------

// Starts (or restarts) timer `id` of `w`: MsgTimer with wParam id every `ms` milliseconds.
bool SetTimer(WindowHandle w, int id, int ms);
void KillTimer(WindowHandle w, int id);

// ---- Dropped files -------------------------------------------------------------

// MsgDropFiles wParam, valid during the message.
struct DroppedFiles {
    std::vector<std::string> paths;  // real paths, case kept
    Point point;                     // in the client coordinates of the receiving window
    bool inClientArea = true;
};
inline const DroppedFiles* DroppedFilesOf(MsgParam wParam) { return reinterpret_cast<const DroppedFiles*>(wParam); }

// Lets `w` (a top-level window) receive files dropped on it or on its children.
void AcceptDroppedFiles(WindowHandle w, bool accept);
// Delivers a drop as the desktop would (tests, command line).
void SimulateDrop(WindowHandle w, const std::vector<std::string>& paths, Point clientPoint);

// ---- Standard controls -------------------------------------------------------

// "scrollbar": MsgHScroll / MsgVScroll to the parent with the scroll code and the
// thumb position; the bar itself moves only by SetScrollPos.
void SetScrollRange(WindowHandle bar, int minimum, int maximum);
void GetScrollRange(WindowHandle bar, int* minimum, int* maximum);
void SetScrollPos(WindowHandle bar, int pos);
int GetScrollPos(WindowHandle bar);
// Width of a vertical scroll bar (and height of a horizontal one) in pixels.
int ScrollBarExtent();
// Delivers a scroll action as the user would (tests).
void SimulateScroll(WindowHandle bar, int code, int pos = 0);

// "button": a push button; a click sends MsgCommand (id | 0 << 16, the button) to the parent.
void SimulateClick(WindowHandle button);

// "edit": a single-line edit field; the text is GetWndText / SetWndText.

// ---- Screen -----------------------------------------------------------------------

// The available desktop area (for centring and default positions).
Rect GetScreenRect();
// False where the display tells a program nothing of its windows' places on the screen
// (a Wayland compositor places them itself): the position of a top-level window is
// then neither known nor set, only its size.
bool WindowPositionsKnown();
