// Font Options (dialog 117, Options > Fonts...): the label, data and status fonts.
// Each font is written to its key as soon as it is chosen; on closing, the charts
// are refreshed when the label or data font changed, and the frame is laid out
// again when the status font changed.
#pragma once
#include "platform/draw.h"
#include "platform/types.h"

enum FontOptionsControl : int {
    FontOptLabelButton = 1000,
    FontOptDataButton = 1001,
    FontOptStatusButton = 1002,
    FontOptLabelSample = 145,
    FontOptDataSample = 147,
    FontOptStatusSample = 148,
};

// The changes noted while the dialog runs, added together.
enum FontChange : int { FontChangeLabel = 1, FontChangeData = 2, FontChangeStatus = 4 };

// The fonts the dialog edits, kept by the frame. The label font also goes to the
// graphs' label font with its metrics.
struct ProgramFontRefs {
    FontSpec* label = nullptr;
    FontSpec* data = nullptr;
    FontSpec* status = nullptr;
};

// Runs the dialog over the frame window `frame` (its MDI client holds the charts);
// returns the changes made.
int RunFontOptionsDialog(WindowHandle frame, const ProgramFontRefs& fonts);
