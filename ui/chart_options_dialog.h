// Chart Options (dialog 119, Options > Chart...): the display and behaviour keys of
// section "Main". OK stores them in the global options, writes them and refreshes
// every chart window; Cancel changes nothing.
#pragma once
#include "platform/types.h"

enum ChartOptionsControl : int {
    ChartOpt3DText = 112,
    ChartOptRaisedText = 1060,
    ChartOptAutoLabel = 113,
    ChartOptVScrollBar = 114,
    ChartOptColorPrinting = 1066,
    ChartOptPromptGroup = 1075,
    ChartOptStickyTools = 1076,
    ChartOptHorzGrid = 1058,
    ChartOptHorzStyle = 1005,
    ChartOptVertGrid = 1059,
    ChartOptVertStyle = 1007,
    ChartOptShortScroll = 1056,
    ChartOptLongScroll = 1057,
    ChartOptPFMarkerWidth = 1068,
    ChartOptBlankSpaces = 1061,
    ChartOptFollowFiles = 1090,  // "FollowFiles": charts follow their data files as they are written
    ChartOptScaleToVisible = 1077,  // "Scale to visible records"
};

// Runs the dialog over `owner`; true when it ended with OK. `mdiClient` holds the
// chart windows to refresh (may be null).
bool RunChartOptionsDialog(WindowHandle owner, WindowHandle mdiClient);
