// What a service call leaves for after its reply. A call is answered at once: a
// message box raised while it is served is held and shown after the reply, and the
// commands that ask the user (Exit's save prompt, the chart's Close and Print) run
// after it too. Held boxes and commands run one at a time, from the message loop,
// never inside another modal loop; until the last has ended the service answers
// executes busy.
#pragma once
#include <string>

#include "platform/types.h"

// Marks the time a service call is served: message boxes raised meanwhile are held.
// Scopes nest; the outermost one, when it ends, schedules what it held.
class ServiceCallScope {
public:
    ServiceCallScope();
    ~ServiceCallScope();
    ServiceCallScope(const ServiceCallScope&) = delete;
    ServiceCallScope& operator=(const ServiceCallScope&) = delete;
};

// The frame whose start-up the follow-ups wait for (nothing runs while it answers
// 1059 busy); nullptr forgets it and drops what is still waiting.
void SetFollowUpFrame(WindowHandle frame);

// Runs command `command` of `target` (MsgCommand) after the current call's reply;
// outside a call it is posted as usual. False when `target` is not a window.
bool RunCommandAfterReply(WindowHandle target, int command);

// Tells the user something that needs no answer once start-up has finished, after
// what is already waiting: a modeless box, the program runs on while it is open.
void ShowNoticeAfterStartUp(WindowHandle owner, const std::string& text, const std::string& caption, unsigned flags);

// True while something held is waiting or running (a box open, a prompt asked).
bool FollowUpsPending();
