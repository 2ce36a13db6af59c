// Installs the dialogs of ui/ into the hooks of the frame, the chart windows and the
// graphs that open them.
#pragma once

void InstallDialogs();
