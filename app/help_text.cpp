/*
 * Supplies two kinds of text: the long help page and the short status text for an item of a chart
 * window's system menu. The help page is a constant held in the code, while the menu texts are
 * looked up by number through StringText, so the two are edited in different places. Neither
 * function keeps state or calls the other. The page describes commands, keys and file types that
 * are handled elsewhere, so a change to one of those needs a matching change here.
 */
#include "app/help_text.h"

#include "vocabulary/strings.h"
#include "platform/window_messages.h"

// Builds a new string from one fixed text on each call, with nothing filled in at run time. What
// it says about dropped files mirrors RequestForDataFile: .CSV, .ASC and .TXT as ASCII, .TT as
// Technical Tools. A file type added there has to be added here by hand.
std::string HelpContentsText() {
    // Adjacent literals are joined into one, so each line needs its own \n; leave one out and two
    // lines of help run together. The columns are lined up with spaces, not tabs. The % in
    // Williams %R is single because the text is not a format string, and it must not be passed on
    // as one.
    return "Vexlar Charts\n"
           "\n"
           "Opening charts\n"
           "  File > Open Chart (Ctrl+O) opens the Open Chart dialog. Choose the data source\n"
           "  (ASCII, TC2000, Technical Tools, MetaStock or CSI), a place under Drives and a\n"
           "  directory (double-click to enter it), then a file or security and Open. The\n"
           "  description shows what was chosen; for ASCII files type one and press + to keep\n"
           "  it. Typing a pattern such as *.prn and pressing Open lists those files.\n"
           "  Files dropped on the window open as charts too: .CSV, .ASC and .TXT files as\n"
           "  ASCII data, .TT files as Technical Tools data. Files named on the command line\n"
           "  open at start-up.\n"
           "\n"
           "Reading a chart\n"
           "  The price graph is on top, the indicator graphs below it, the dates along the\n"
           "  bottom. Drag the bar under the price graph to give it more or less room.\n"
           "  Up / Down           scroll by a few records\n"
           "  Page Up / Page Down scroll by a page\n"
           "  Home / End          go to the oldest / the newest records\n"
           "  Ctrl+Left / Right   move the slide cursor\n"
           "  Tab / Shift+Tab     select the next / previous graph\n"
           "  Ctrl+Z              show all data (Graph > Zoom Out); Graph > Zoom In shows\n"
           "                      the most recent records at fixed spacing\n"
           "  Ctrl+D / W / M      daily, weekly or monthly periods (daily data only)\n"
           "\n"
           "Graphs\n"
           "  Graph > High/Low Bar, Line, Histogram, Candlestick change the selected graph.\n"
           "  A right click on a graph offers the same commands.\n"
           "\n"
           "Technical Indicators\n"
           "  Graph > Indicators (Ctrl+I, or the Ind button) chooses up to eight indicator\n"
           "  graphs below the price graph: Add >> (or a double click) appends the chosen\n"
           "  indicator, Delete removes one, Delete All empties the list; the order of the\n"
           "  list is the order of the graphs. Ok applies the list to this chart, Apply To\n"
           "  All Charts to every open chart. Indicators the chart's data cannot feed (open\n"
           "  interest without that field, volume indicators without volume) are not\n"
           "  offered. The indicators: Volume, On Balance Volume, Negative and Positive\n"
           "  Volume Trend, Weighted Close, Negative and Positive Volume Index, Price and\n"
           "  Volume Rate-of-Change, Price Momentum, Price and Volume Oscillator, Open\n"
           "  Interest, Relative Strength Index, Relative Strength (against another open\n"
           "  chart), MACD, Commodity Channel Index, Price, Stochastic, Performance, Price\n"
           "  (Secondary: a second security chosen in the Open Chart dialog), Point &\n"
           "  Figure, Volume Accumulation, Williams %R, Force Index, Standard Deviation.\n"
           "\n"
           "Parameters\n"
           "  Graph > Parameters (Ctrl+T) changes the selected graph: the indicator's units\n"
           "  (periods) or the chart it is relative to; three moving averages, a channel\n"
           "  and Bollinger bands drawn over it (Units 0 switches one off; Vertical Shift is\n"
           "  a percent offset, the channel's half-width in percent, or the bands' number of\n"
           "  standard deviations); the background, foreground and grid colours; and the\n"
           "  number of horizontal divisions (0 = automatic). When the new units need more\n"
           "  data than the chart holds, the graph keeps its old settings. On a Point &\n"
           "  Figure graph it sets the box size, the reversal in boxes and the colours.\n"
           "  Logarithmic scale shows the graph's values on a log scale: equal ratios take\n"
           "  equal heights, so steady growth is a straight line; labels and grid stand at\n"
           "  round values (1, 2, 5 x 10^n or finer). Offered for the price graphs and for\n"
           "  graphs whose values are all positive; greyed for volume, open interest and\n"
           "  graphs that reach zero or below. Drawings stay on their dates and values.\n"
           "\n"
           "Drawing\n"
           "  The Tools menu chooses what a press on a graph draws: trend lines, parallel\n"
           "  lines, speed resistance lines, vertical and horizontal lines, text; Select\n"
           "  marks a portion of the chart to show.\n"
           "\n"
           "Windows\n"
           "  Window > Cascade, Tile Vertical and Tile Horizontal arrange the charts;\n"
           "  Close All closes them. Ctrl+F6 moves to the next chart, Ctrl+F4 closes one.\n"
           "\n"
           "Groups\n"
           "  Group > Save As names the open charts as a group, kept with every chart's\n"
           "  place, period, graphs and drawings; Save writes it again, Open reopens a\n"
           "  saved group, New starts an untitled one. File > Copy Chart to Group (F2)\n"
           "  adds the active chart to another group. In the Group dialog, Delete removes\n"
           "  a group and Save As Startup Group opens it at every start. Leaving a changed\n"
           "  group asks whether to save it.\n"
           "\n"
           "Settings\n"
           "  Settings are kept in VEXLAR.INI in the program directory ($VEXLAR_HOME when\n"
           "  set). The frame's position is remembered between runs.\n";
}

// Turns a command into a string number and lets StringText fetch the text. The match is on the
// exact value, so a listed command with extra bits set takes the default branch.
std::string ChartSystemMenuHelp(int command) {
    switch (command) {
        // Command 0 stands for separators and popups, as in FrameMenuHelp. It needs its own case,
        // since the default would give them the text meant for unlisted items.
        case 0: return "";
        case SysSize:
        case SysMove:
        case SysMinimize:
        case SysMaximize:
        case SysNextWindow:
        case SysClose:
        // The seven commands share this return because the command value is itself the string
        // number. A command added to the list needs a string under its own number.
        case SysRestore: return StringText(command);
        // Every other nonzero command gets string 9, the "?" promised in the header.
        default: return StringText(9);
    }
}
