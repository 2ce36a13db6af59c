#include "output/service_follow_ups.h"

#include <deque>

#include "platform/message_box.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

namespace {

constexpr const char* RunnerClassName = "VexlarServiceFollowUps";
constexpr int StartUpRetryTimer = 1;
constexpr int StartUpRetryMs = 100;

struct FollowUp {
    WindowHandle target = nullptr;  // the command's window, or the box's owner
    int command = 0;                // 0: a message box
    std::string text, caption;
    unsigned flags = 0;
    bool modeless = false;
};

// The service's follow-ups: one queue for the program, run by a hidden window of its own.
struct FollowUpState {
    std::deque<FollowUp> waiting;
    WindowHandle runner = nullptr;
    WindowHandle frame = nullptr;
    int callDepth = 0;
    bool running = false;
    MessageBoxImpl shownBy = nullptr;  // the box of the display, while a call holds boxes
};
FollowUpState& State() {
    static FollowUpState state;
    return state;
}

// A box raised inside a call is held for after the reply. A question cannot wait
// for the user there: it gets the answer that leaves things as they are.
int HoldMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned flags) {
    switch (flags & 0xF) {
        case MbOkCancel:
        case MbYesNoCancel: return IdCancel;
        case MbYesNo: return IdNo;
        default: break;
    }
    State().waiting.push_back(FollowUp{owner, 0, text ? text : "", caption ? caption : "", flags});
    return IdOk;
}

void RunFollowUps();

MsgResult RunnerProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    switch (msg) {
        case MsgCommand: RunFollowUps(); return 0;
        case MsgTimer:
            KillTimer(w, StartUpRetryTimer);
            RunFollowUps();
            return 0;
        default: return DefaultWndProc(w, msg, wp, lp);
    }
}

// Posted messages wait behind any modal loop, so the follow-ups start only once the
// loop of the program (or of a test) is reached again.
void Schedule() {
    FollowUpState& s = State();
    if (s.waiting.empty() || s.running || s.callDepth > 0) return;
    if (!IsWnd(s.runner)) {
        if (!IsWindowClassRegistered(RunnerClassName)) {
            WindowClass cls;
            cls.name = RunnerClassName;
            cls.proc = RunnerProc;
            cls.hasBackground = false;
            RegisterWindowClass(cls);
        }
        s.runner = CreateWnd(RunnerClassName, "", 0, Rect{0, 0, 1, 1}, nullptr, 0);
    }
    PostMsg(s.runner, MsgCommand);
}

void Run(const FollowUp& f) {
    if (f.command) {
        if (IsWnd(f.target)) SendMsg(f.target, MsgCommand, static_cast<MsgParam>(f.command));
        return;
    }
    // A box of a chart window that failed to open goes to the frame.
    WindowHandle owner = IsWnd(f.target) ? f.target : IsWnd(State().frame) ? State().frame : nullptr;
    if (f.modeless) ShowModelessMessageBox(owner, f.text.c_str(), f.caption.c_str(), f.flags);
    else ShowMessageBox(owner, f.text.c_str(), f.caption.c_str(), f.flags);
}

void RunFollowUps() {
    FollowUpState& s = State();
    if (s.running || s.callDepth > 0) return;
    if (IsWnd(s.frame) && messages::IsBusy(s.frame)) {  // start-up is still going on
        SetTimer(s.runner, StartUpRetryTimer, StartUpRetryMs);
        return;
    }
    s.running = true;
    while (!s.waiting.empty()) {
        const FollowUp next = s.waiting.front();
        s.waiting.pop_front();
        Run(next);
    }
    s.running = false;
}

}  // namespace

ServiceCallScope::ServiceCallScope() {
    FollowUpState& s = State();
    if (s.callDepth++ == 0) {
        s.shownBy = CurrentMessageBoxImpl();
        SetMessageBoxImpl(HoldMessageBox);
    }
}

ServiceCallScope::~ServiceCallScope() {
    FollowUpState& s = State();
    if (--s.callDepth > 0) return;
    SetMessageBoxImpl(s.shownBy);
    s.shownBy = nullptr;
    Schedule();
}

void SetFollowUpFrame(WindowHandle frame) {
    FollowUpState& s = State();
    s.frame = frame;
    if (!frame) s.waiting.clear();
}

bool RunCommandAfterReply(WindowHandle target, int command) {
    if (!IsWnd(target)) return false;
    FollowUpState& s = State();
    if (s.callDepth == 0) return PostMsg(target, MsgCommand, static_cast<MsgParam>(command));
    s.waiting.push_back(FollowUp{target, command, "", "", 0});
    return true;
}

void ShowNoticeAfterStartUp(WindowHandle owner, const std::string& text, const std::string& caption, unsigned flags) {
    State().waiting.push_back(FollowUp{owner, 0, text, caption, flags, true});
    Schedule();
}

bool FollowUpsPending() {
    const FollowUpState& s = State();
    return s.running || !s.waiting.empty();
}
