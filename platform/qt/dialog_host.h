// Internal: the toolkit widget that dialogs are shown over.
#pragma once
#include "platform/types.h"

class QWidget;

// The top-level widget of `owner`, or the active window when `owner` is nullptr
// or has none.
QWidget* OwnerWidget(WindowHandle owner);
