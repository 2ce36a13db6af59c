// The Indicators dialog (134): the indicator panes of a chart, chosen from the
// catalogue rows its data offers, applied to the chart or to every open chart.
#pragma once
#include "chartwin/pane_list.h"
#include "platform/types.h"

enum IndicatorsControl : int {
    IndAvailableList = 405,
    IndSelectedList = 1036,
    IndSelectedLabel = 1048,
    IndAdd = 1000,
    IndDelete = 1017,
    IndDeleteAll = 1002,
    IndApplyToAll = 1074,
    IndHelp = 1092,
};

// Runs the dialog on `chart` (the chart window's indicatorsDialog hook). "Ok" posts 1086
// with the selection to the chart, "Apply To All Charts" to the frame (the chart's
// top-level window); the selection stays valid until the next run.
void RunIndicatorsDialog(WindowHandle chart);

// The selection the last confirmed run posted.
const PaneList& IndicatorSelection();

// Opens the help at a keyword ("Technical Indicators"); installed by the frame.
using HelpKeywordOpener = void (*)(WindowHandle owner, const char* keyword);
void SetIndicatorsHelp(HelpKeywordOpener open);
