// The program's service "Vexlar" on the session bus: the topic "System" served by
// the frame and one topic per chart window (its symbol, any case), connections,
// wildcard connections, requests, pokes and executes. Started once the frame exists
// and stopped when it is destroyed; without a session bus the program runs on
// without it.
#pragma once
#include "platform/dde.h"
#include "platform/types.h"

// Registers the service for `frame`. On failure returns false and, once start-up
// has finished, shows string 36 ("DDE Services cannot be established.") with the
// program's caption and a warning in a box that does not stop the program.
bool StartProgramService(WindowHandle frame);
// Unregisters the service (nothing when it is not running).
void StopProgramService();

// One transaction served for `frame` as the bus delivers it (the service's callback;
// tests call it directly).
void ServeTransaction(WindowHandle frame, const DdeTransaction& transaction, DdeReply& reply);
