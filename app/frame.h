// The frame window ("VexlarApp"): the MDI client with the chart windows, menu 147
// and its commands, the forwarding of chart commands to the active chart, the menu
// state and menu help, dropped files, "WindowPos", and exit with the group prompt.
#pragma once
#include <string>
#include <vector>

#include "chart/data_reader.h"
#include "platform/draw.h"
#include "platform/types.h"
#include "ui/program_fonts.h"  // the font keys

inline constexpr const char* FrameClassName = "VexlarApp";
inline constexpr const char* ChartClassName = "VexlarAppChild";

// The state the program has one of, held by the frame.
struct FrameState {
    WindowHandle frame = nullptr;
    WindowHandle client = nullptr;
    std::string caption = "Vexlar Charts";
    std::string groupName = "Untitled";
    bool groupModified = false;
    bool startupFinished = false;
    bool toolBar = true, statusBar = true, tourGuide = true, dataWindow = false;
    WindowHandle toolBarPanel = nullptr, statusBarPanel = nullptr, dataWindowPanel = nullptr;
    FontSpec textFont, statusFont, labelFont, dataFont;
    std::string menuHelp;  // the help text of the menu item under the pointer
    // The frame's size less its client area (the menu bar), measured at creation.
    // "WindowPos" is written as client area plus this, the measure it was read in,
    // so that neither the desktop's decoration nor its timing makes the size grow
    // from run to run.
    int chromeWidth = 0, chromeHeight = 0;
    // Where the frame was placed at start-up: what "WindowPos" keeps as its position
    // where the display gives windows none.
    int placedLeft = 0, placedTop = 0;
};
FrameState& Frame();

// ---- pieces with no window -----------------------------------------------------

// "WindowPos": left, top, width and height; a width or height of 0 means maximised.
struct WindowPos {
    int left = 0, top = 0, width = 640, height = 480;
    bool maximized() const { return width == 0 || height == 0; }
};
// Reads "%d,%d,%d,%d"; a text that does not hold four numbers gives the default.
WindowPos ParseWindowPos(const std::string& text);
// Where the frame opens on `screen`: the saved "WindowPos" moved back onto the
// screen as far as its size allows (a maximised one as it is); without one (the
// first start, `saved` empty) centred at four fifths of the screen's size.
WindowPos FramePlacement(const std::string& saved, const Rect& screen);
// "-1,-1,0,0" when maximised, otherwise left, top, width and height.
std::string FormatWindowPos(const Rect& frameRect, bool maximized);


// What opening a data file by its path asks for: ".CSV", ".ASC" and ".TXT" files
// are ASCII (source 0), ".TT" files Technical Tools (source 3). The file keeps its
// real path; the symbol and the title are the upper-case name with its extension.
enum class DataFileKind { Opened, Ignored, TooLong };
DataFileKind RequestForDataFile(const std::string& path, OpenRequest* request, std::string* title);

// The status-pane text of a menu item: the string of its command; the chart list
// of the Window menu "Activate this chart"; the frame's system menu its own texts;
// nothing for separators and popups (command 0).
std::string FrameMenuHelp(int command, bool systemMenu);

// ---- the frame window --------------------------------------------------------

// Registers "VexlarApp" (idempotent).
bool RegisterFrameClass();

// Creates the frame at `pos` (hidden), with menu, accelerators, MDI client and
// accepted drops, after reading section "Main" of the settings file into the
// global options and the frame state; then the chart classes are registered.
// nullptr when it cannot be created.
WindowHandle CreateFrameWindow(const WindowPos& pos);
// Shows the frame (maximised when "WindowPos" said so) and updates the menu state.
void ShowFrameWindow(const WindowPos& pos);

// The title of a chart chosen in the Open Chart dialog; sets the request's symbol
// (and, for the listed sources, its file name) as opening the chart needs them.
std::string ChosenChartTitle(OpenRequest& request);
// Opens a chart of the request through the MDI client; the group is marked
// modified and the menu state updated. nullptr when the chart failed to open
// (its loading has shown the message).
WindowHandle OpenChart(const OpenRequest& request, const std::string& title);
// Opens a data file by its path, as a drop does; a group file opens as the current
// group. A file of another kind is answered with a message that names it.
WindowHandle OpenDataFile(const std::string& path);
// Opens the files in their order, as a drop, the command line and a later start do;
// with several files, each message of a load names its file.
void OpenDataFiles(const std::vector<std::string>& paths);

// Greys or enables the chart items by whether a chart is active.
void UpdateMenuState();

// The help text of the menu item last selected (the status bar shows it once it exists).
const std::string& CurrentMenuHelp();

void MarkGroupModified();
// The drawing tool and "Auto Line Extension" are the graphs' (graph/tools/tool_state.h).
bool AutoLineExtensionOn();

// Sets the frame title "%s - [%s]" from the caption and the group name.
void UpdateFrameTitle();

// ---- hooks of later subsystems ---------------------------------------------------

// Registers the window classes of the chart ("VexlarAppChild" and those below it).
using ChartClassRegistrar = bool (*)();
void SetChartClassRegistrar(ChartClassRegistrar registrar);

// Creates a chart window in the MDI client from CurrentOpenRequest(); nullptr when
// it failed. Without one the frame creates a "VexlarAppChild" through the client.
using ChartCreator = WindowHandle (*)(WindowHandle client, const std::string& title, unsigned style);
void SetChartCreator(ChartCreator creator);

// Sets the Graph menu items that depend on the active chart's selected graph; called
// at the end of every menu-state update while a chart is active.
using ActiveChartMenuRefresh = void (*)(WindowHandle chart);
void SetActiveChartMenuRefresh(ActiveChartMenuRefresh refresh);

// Chart groups: the group commands (554 to 557, 134) and opening the charts of the
// current group file (message 1073). Return nonzero when the command was carried
// out (for 556: the group was saved). `openGroupFile` takes a file opened by its
// path (command line, drop) when it is a group file: true when it was one.
// Without the hooks the group commands do nothing and Exit's "Yes" keeps the program.
struct GroupHooks {
    int (*command)(WindowHandle frame, int command) = nullptr;
    void (*openGroupCharts)(WindowHandle frame) = nullptr;
    bool (*openGroupFile)(WindowHandle frame, const std::string& path) = nullptr;
};
void SetGroupHooks(const GroupHooks& hooks);

// The Open Chart dialog: fills the request; false when cancelled. Without it,
// command 515 does nothing.
using OpenChartDialog = bool (*)(WindowHandle owner, OpenRequest* request);
void SetOpenChartDialog(OpenChartDialog dialog);
