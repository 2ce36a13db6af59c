#include "app/help_text.h"

#include "vocabulary/strings.h"
#include "platform/window_messages.h"

std::string HelpContentsText() {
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
           "  Graph > Indicators (Ctrl+I) chooses the indicator graphs; Parameters (Ctrl+T)\n"
           "  changes the selected graph's settings.\n"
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
           "Settings\n"
           "  Settings are kept in VEXLAR.INI in the program directory ($VEXLAR_HOME when\n"
           "  set). The frame's position is remembered between runs.\n";
}

std::string ChartSystemMenuHelp(int command) {
    switch (command) {
        case 0: return "";
        case SysSize:
        case SysMove:
        case SysMinimize:
        case SysMaximize:
        case SysNextWindow:
        case SysClose:
        case SysRestore: return StringText(command);
        default: return StringText(9);
    }
}
