/*
 * Runs the program's main window: creates it from the saved settings, routes commands, opens
 * charts and shuts the program down. FrameProc passes chart commands to the active chart, offers
 * the others to FrameCommandHandled and leaves the rest to DefaultWndProc. Shared state lives in
 * Frame(), Tools() and GlobalOptions(), and other modules plug in through the setters at the end.
 * The hooks are set first, then CreateFrameWindow builds the window, then ShowFrameWindow shows it
 * and measures the border sizes that ShutDown uses when it saves the window's size.
 */
#include "app/frame.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/frame_panels.h"
#include "app/help_text.h"
#include "chart/text.h"
#include "app/main_options.h"
#include "app/menu_table.h"
#include "vocabulary/messages.h"
#include "vocabulary/strings.h"
#include "chart/chart_data.h"
#include "chart/dates.h"
#include "graph/drawing_history.h"
#include "graph/color_dialog.h"
#include "graph/tools/tool_state.h"
#include "output/chart_picture.h"
#include "output/print_commands.h"
#include "output/frame_commands.h"
#include "output/service.h"
#include "ui/select_text_dialog.h"
#include "platform/app_files.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "graph/status_fields.h"
#include "ui/chart_options_dialog.h"
#include "ui/font_options_dialog.h"
#include "ui/import_options_dialog.h"
#include "ui/page_setup_dialog.h"
#include "ui/printer_setup_dialog.h"
#include "ui/chart_picture_dialog.h"
#include "ui/tour_guide.h"

namespace {

// These hooks may stay null: the code tests each one before calling it, and a command whose hook
// is unset does nothing or counts as not done.
ChartClassRegistrar g_chartRegistrar = nullptr;
ChartCreator g_chartCreator = nullptr;
ActiveChartMenuRefresh g_activeChartMenuRefresh = nullptr;
GroupHooks g_groupHooks;
OpenChartDialog g_openChartDialog = nullptr;

// Icon 124: a rising price line on navy.
Image FrameIcon() {
    Image icon(32, 32, MakeColor(0, 0, 96));
    if (auto dc = icon.Draw()) {
        dc->SetPen(Pen{PenSolid, 3, MakeColor(255, 255, 0)});
        static const Point line[] = {{3, 25}, {10, 19}, {15, 22}, {22, 11}, {28, 6}};
        dc->Polyline(line, 5);
    }
    return icon;
}

// Null before the frame exists and again after ShutDown has cleared Frame().frame.
MenuHandle FrameMenu() { return Frame().frame ? GetWindowMenu(Frame().frame) : nullptr; }

WindowHandle ActiveChart() { return Frame().client ? MdiGetActive(Frame().client) : nullptr; }

// The range test relies on the group command numbers being contiguous from CmdGroupNew to
// CmdGroupSaveAs; a new group command has to fall inside that range or be named here.
bool IsGroupCommand(int command) {
    return command == CmdCopyToGroup || (command >= CmdGroupNew && command <= CmdGroupSaveAs);
}

void CheckCurrentTool() {
    MenuHandle menu = FrameMenu();
    // Going through the whole list also clears the check of the tool that was chosen before.
    for (int c : ToolCommands()) CheckMenuItem(menu, c, ToolOfCommand(c) == Tools().tool);
}

// Daily, weekly and monthly are offered only for charts loaded from daily data.
void UpdatePeriodItems() {
    // Stays false without an active chart, and also when the chart has no data yet.
    bool daily = false;
    if (WindowHandle chart = ActiveChart()) {
        const ChartData* data = messages::GetChartData(chart);
        daily = data && data->sourcePeriod == PeriodDaily;
    }
    MenuHandle menu = FrameMenu();
    for (int c : {CmdDaily, CmdWeekly, CmdMonthly}) EnableMenuItem(menu, c, daily);
}

// Fills Frame() and the global options from the settings file. CreateFrameWindow calls it after
// resetting the state and before it makes the window, since the menu checks and the chart classes
// depend on these values.
void ReadFrameSettings() {
    const std::string file = SettingsFile();
    FrameState& f = Frame();
    GlobalOptions() = ReadMainOptions(file);
    f.textFont = ReadMainFont("TextFont", file);
    f.statusFont = ReadMainFont("StatusFont", file);
    f.labelFont = ReadMainFont("LabelFont", file);
    f.dataFont = ReadMainFont("DataFont", file);
    SetDisplayDateForm(DisplayDateFormFromPattern(SystemShortDatePattern().c_str()));
    // The text font is passed on to the drawing defaults, so it has to be read before this call.
    ReadDrawingDefaults(file, f.textFont);
    f.toolBar = ReadProfileFlag("Main", "ToolBar", "1", file);
    f.statusBar = ReadProfileFlag("Main", "StatusBar", "1", file);
    f.tourGuide = ReadProfileFlag("Main", "TourGuide", "1", file);
    f.dataWindow = ReadProfileFlag("Main", "DataWindow", "0", file);
    // First start: every data directory is the program directory.
    if (ProfileReadText("Main", "ASCIIDir", "", file).empty()) {
        // ASCIIDir alone decides whether this is a first start. If that one key is emptied later,
        // all six directories and DefSpec are written again.
        const std::string dir = ProgramDirectory();
        for (const char* key : {"ASCIIDir", "MetaStockDir", "CSIDir", "TechToolDir", "TC2000Dir", "FilePath"})
            ProfileWriteText("Main", key, dir.c_str(), file);
        ProfileWriteText("Main", "DefSpec", "*.CSV", file);
    }
}

void OpenChartCommand(WindowHandle frame) {
    OpenRequest request;
    if (!g_openChartDialog || !g_openChartDialog(frame, &request)) return;
    // ChosenChartTitle also completes the request's symbol or file name, so it must run before
    // OpenChart uses the request.
    const std::string title = ChosenChartTitle(request);
    OpenChart(request, title);
}

// Without the group commands nothing can be saved: the program stays.
bool SaveGroupBeforeExit(WindowHandle frame) {
    // A nonzero result of the group hook counts as saved. ConfirmExit returns this value, so a
    // failed or abandoned save keeps the frame open.
    return g_groupHooks.command && g_groupHooks.command(frame, CmdGroupSave) != 0;
}

// The exit prompt: Yes saves the group first, No ends without saving, Cancel (as in
// the group commands' prompts) keeps the program running. False keeps it running,
// also when the save did not happen, so that the group's changes are not lost.
bool ConfirmExit(WindowHandle frame) {
    FrameState& f = Frame();
    // The question is asked only when both hold: the group has changed and the promptGroup option
    // is 1. Otherwise closing goes ahead without a save.
    if (!f.groupModified || GlobalOptions().promptGroup != 1) return true;
    std::string text = "Do you want to save changes to Group '" + f.groupName + "'?";
    switch (ShowMessageBox(frame, text.c_str(), f.caption.c_str(), MbYesNoCancel | MbIconQuestion)) {
        case IdYes: return SaveGroupBeforeExit(frame);
        case IdCancel: return false;
        default: return true;
    }
}

void CloseAllCharts() {
    if (!Frame().client) return;
    for (WindowHandle chart : MdiChildren(Frame().client)) MdiDestroyChild(chart);
}

void ShowAbout(WindowHandle frame) {
    DialogTemplate t;
    t.caption = "About";
    t.width = 260;
    t.height = 110;
    t.style = DialogCentred;
    std::string first = Frame().caption + " " + StringText(0);
    t.controls = {
        {100, ControlStatic, first, Rect{10, 12, 250, 30}, ControlCenter},
        {101, ControlStatic, "32-Bit Version", Rect{10, 34, 250, 52}, ControlCenter},
        {IdOkButton, ControlDefaultButton, "OK", Rect{95, 72, 165, 98}, 0},
    };
    RunDialog(frame, t, [](WindowHandle dialog, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        // The Cancel command is accepted as well as OK, so either one ends the dialog.
        if (msg == MsgCommand && (ParamLowUnsigned(wp) == IdOkButton || ParamLowUnsigned(wp) == IdCancelButton)) {
            EndDialog(dialog, ParamLowUnsigned(wp));
            return 1;
        }
        return 0;
    });
}

// The tour guide was switched on or off (its menu item or its note's check box).
void TourGuideSwitched(bool on) {
    // Updates the menu check and the stored setting but not Frame().tourGuide, which the caller
    // has to change. ToggleTourGuide flips it first, and RunTourGuide is given a pointer to it.
    CheckMenuItem(FrameMenu(), CmdTourGuide, on);
    WriteProfileFlag("Main", "TourGuide", on, SettingsFile());
}

void ToggleTourGuide() {
    FrameState& f = Frame();
    f.tourGuide = !f.tourGuide;
    TourGuideSwitched(f.tourGuide);
}

// The frame's own commands; false for a command it does not know.
bool FrameCommandHandled(WindowHandle w, int command) {
    FrameState& f = Frame();
    // Group commands count as handled even when no hook is installed, so they never reach the
    // default procedure.
    if (IsGroupCommand(command)) {
        if (g_groupHooks.command) g_groupHooks.command(w, command);
        return true;
    }
    switch (command) {
        case CmdOpenChart: OpenChartCommand(w); return true;
        case CmdExit:
            // The same question as for MsgClose: the window is destroyed only if ConfirmExit
            // agrees, and the remaining clean-up happens in ShutDown on MsgDestroy.
            if (ConfirmExit(w)) DestroyWnd(w);
            return true;
        case CmdRefresh: return true;
        case CmdAutoLineExtension:
            Tools().autoExtend = !Tools().autoExtend;
            CheckMenuItem(FrameMenu(), CmdAutoLineExtension, Tools().autoExtend);
            return true;
        case CmdCascade:
            MdiCascade(f.client);
            // Cascading and tiling count as changes to the group, so the exit prompt may follow;
            // arranging icons does not.
            MarkGroupModified();
            return true;
        case CmdTileVertical:
            MdiTile(f.client, true);
            MarkGroupModified();
            return true;
        case CmdTileHorizontal:
            MdiTile(f.client, false);
            MarkGroupModified();
            return true;
        case CmdArrangeIcons: MdiArrangeIcons(f.client); return true;
        case CmdCloseAll:
            CloseAllCharts();
            MarkGroupModified();
            // No chart is left to supply values, so the data window is emptied, and
            // UpdateMenuState then greys the items that need a chart.
            if (WindowHandle dataWindow = FrameDataWindow()) messages::ClearDataWindow(dataWindow);
            UpdateMenuState();
            return true;
        case CmdHelpContents: ShowHelpWindow(w, f.caption + " Help", HelpContentsText()); return true;
        case CmdReadme: {
            // Without a desktop viewer the file is shown in the program's own text window.
            const std::string path = ProgramDataFile("README.TXT");
            std::string text;
            if (!OpenInTextViewer(path)) {
                if (ReadWholeFile(path, text))
                    ShowHelpWindow(w, "README.TXT", text);
                else
                    ShowMessageBox(w, "Could not display the selected text file.", "Error", MbOk | MbIconError);
            }
            return true;
        }
        case CmdChartOptions: RunChartOptionsDialog(w, f.client); return true;
        case CmdImportOptions: RunImportOptionsDialog(w); return true;
        case CmdFontOptions:
            // The result is a set of bits. The data window is redrawn only when FontChangeData is
            // among them, whatever other fonts changed.
            if (RunFontOptionsDialog(w, ProgramFontRefs{&f.labelFont, &f.dataFont, &f.statusFont}) & FontChangeData)
                if (WindowHandle dataWindow = FrameDataWindow()) InvalidateWnd(dataWindow);
            return true;
        case CmdPriceColors: EditDefaultColors(w, true); return true;
        case CmdIndicatorColors: EditDefaultColors(w, false); return true;
        case CmdToolBar: ToggleToolBar(); return true;
        case CmdStatusBar: ToggleStatusBar(); return true;
        case CmdDataWindow: ToggleDataWindow(); return true;
        case CmdTourGuide: ToggleTourGuide(); return true;
        case CmdPageSetup: RunPageSetupDialog(w); return true;
        case CmdPrinterSetup: RunPrinterSetupDialog(w); return true;
        case CmdSaveChartPicture: RunChartPictureDialog(w, ActiveChart()); return true;
        case CmdCopyChartPicture:
            if (WindowHandle chart = ActiveChart()) CopyChartPicture(chart);
            return true;
        case CmdPrintAll: PrintAllChartsCommand(w, f.client, f.groupName); return true;
        case CmdAbout: ShowAbout(w); return true;
        default: break;
    }
    if (command == CmdToolText) {
        // The text tool is chosen by confirming its set-up.
        RunTextToolSetup(w);
        // The checks are brought up to date whether or not the set-up was confirmed, because the
        // current tool may or may not have changed.
        CheckCurrentTool();
        return true;
    }
    if (std::find(ToolCommands().begin(), ToolCommands().end(), command) != ToolCommands().end()) {
        // The command is known to be in the tool list here, so ToolOfCommand is converted to a
        // ToolMode only for real tool commands.
        Tools().tool = static_cast<ToolMode>(ToolOfCommand(command));
        CheckCurrentTool();
        return true;
    }
    // False sends the command on to DefaultWndProc in FrameProc, which the Window menu's chart
    // entries need.
    return false;
}

// The frame relays the list as it came to every chart.
void ReplaceAllPanes(MsgParam paneList) {
    // The list in paneList is handed to each chart unchanged. The group counts as modified even if
    // no chart is open.
    WaitCursor wait;
    for (WindowHandle chart : MdiChildren(Frame().client)) SendMsg(chart, MsgReplacePanes, 0, paneList);
    MarkGroupModified();
}

void DropFiles(const DroppedFiles* drop) {
    // A null drop and one outside the client area are both ignored.
    if (drop && drop->inClientArea) OpenDataFiles(drop->paths);
}

void OpenGroupCharts(WindowHandle frame) {
    if (g_groupHooks.openGroupCharts) g_groupHooks.openGroupCharts(frame);
}

// Runs on MsgDestroy. It saves the window position while the window can still be measured, then
// stops the service and closes charts and helper windows, and clears the handles last.
void ShutDown(WindowHandle w) {
    // A minimised frame has no useful size, so the position saved earlier stays in the settings.
    if (!IsWndMinimized(w)) {
        Rect r = GetWindowRect(w);
        if (!WindowPositionsKnown()) {
            // No position to read: the one the frame was given stays, only the size is new.
            r = Rect{Frame().placedLeft, Frame().placedTop, Frame().placedLeft, Frame().placedTop};
        }
        // The size is rebuilt as client area plus the border sizes measured in ShowFrameWindow, so
        // that it does not drift from one run to the next. If 800 wide gave a client of 790, the
        // border is 10, and a client of 1000 is saved as 1010.
        const Rect client = GetClientRect(w);
        r.right = r.left + client.right + Frame().chromeWidth;
        r.bottom = r.top + client.bottom + Frame().chromeHeight;
        ProfileWriteText("Main", "WindowPos", FormatWindowPos(r, IsWndMaximized(w)).c_str(), SettingsFile());
    }
    StopProgramService();
    // This needs Frame().client, so it has to come before the handles are cleared below.
    CloseAllCharts();
    CloseDataWindow();
    CloseHelpWindow();
    ReleaseProgramPrinter();
    FrameState& f = Frame();
    // With these null, FrameMenu, ActiveChart, UpdateMenuState and OpenChart return early if
    // something still calls them.
    f.frame = nullptr;
    f.client = nullptr;
    f.toolBarPanel = f.statusBarPanel = nullptr;  // children: destroyed with the frame
    QuitMessageLoop(0);
}

MsgResult FrameProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    switch (msg) {
        case MsgCommand: {
            const int command = ParamLowUnsigned(wp);
            // The tour guide sees a command before it is routed, so its note can come ahead of
            // both chart and frame commands. It may switch itself off through the flag's pointer.
            RunTourGuide(w, command, &Frame().tourGuide, TourGuideSwitched);
            if (IsChartCommand(command)) {
                // Without an active chart the command is dropped; it is not offered to the frame's
                // own handler.
                if (WindowHandle chart = ActiveChart()) SendMsg(chart, MsgCommand, wp, lp);
                return 0;
            }
            if (FrameCommandHandled(w, command)) return 0;
            return DefaultWndProc(w, msg, wp, lp);  // the Window menu's chart list
        }
        case MsgInitMenuPopup: {
            MenuHandle popup = PopupMenuOf(wp);
            MenuHandle menu = FrameMenu();
            // The general state is set first. UpdatePeriodItems then has the last word on Daily,
            // Weekly and Monthly, which the active chart's refresh may also have set.
            UpdateMenuState();
            // A popup is recognised by a command it contains, not by its position, so moving menus
            // about does not break this test. FindMenuOf may give no menu, hence the check for a
            // null popup.
            if (popup && popup == FindMenuOf(menu, CmdDaily)) UpdatePeriodItems();
            if (popup && popup == FindMenuOf(menu, CmdToolNormal)) CheckCurrentTool();
            return 0;
        }
        case MsgMenuSelect: {
            // The frame's own system menu belongs to the desktop; a system item that
            // reaches the frame is the maximised chart's.
            const bool system = (static_cast<unsigned>(lp) & MenuSelectSystem) != 0;
            const int command = static_cast<int>(wp);
            // Closing is tested first because it ends the help text whatever command number comes
            // with the message.
            if (static_cast<unsigned>(lp) & MenuSelectClosed) Frame().menuHelp.clear();
            else if (system && ActiveChart()) Frame().menuHelp = ChartSystemMenuHelp(command);
            else Frame().menuHelp = FrameMenuHelp(command, system);
            SetStatusField(StatusHelpField, Frame().menuHelp);
            return 0;
        }
        case MsgSize:
            // A minimised frame has no room to lay out; the next size message after restoring does
            // the work.
            if (wp != SizeMinimized) LayOutFrame(w);
            return 0;
        case MsgDropFiles: DropFiles(DroppedFilesOf(wp)); return 0;
        case MsgClose:
            if (ConfirmExit(w)) DestroyWnd(w);
            return 0;
        case MsgQueryEndSession: ConfirmExit(w); return 1;
        case MsgDestroy: ShutDown(w); return 0;
        case MsgExecuteCommand: {
            // A message that does not unpack to a command text is answered with 0.
            const char* command = messages::UnpackExecuteCommand(lp);
            return command ? RunFrameCommand(w, command) : 0;
        }
        // Answers busy until startupFinished is set, so a caller can wait before it sends
        // commands.
        case MsgIsBusy: return Frame().startupFinished ? 0 : 1;
        case MsgOpenGroupCharts: OpenGroupCharts(w); return 0;
        case MsgReplacePanes: ReplaceAllPanes(lp); return 0;


        default: return DefaultWndProc(w, msg, wp, lp);
    }
}

}  // namespace

// The one shared state, built on first use. Holding a reference across CreateFrameWindow is valid,
// but its contents are reset there.
FrameState& Frame() {
    static FrameState state;
    return state;
}

WindowPos ParseWindowPos(const std::string& text) {
    WindowPos p;
    int l, t, wd, ht;
    // All four numbers are needed: "10,20,800" matches only three and gives a default WindowPos,
    // not a partly filled one.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &l, &t, &wd, &ht) == 4) p = WindowPos{l, t, wd, ht};
    return p;
}

// With nothing saved, the frame takes four fifths of the screen and is centred: on 1920 by 1080
// that is 1536 by 864 at 192,108. A saved place is moved onto the screen but keeps its size.
WindowPos FramePlacement(const std::string& saved, const Rect& screen) {
    const int screenWidth = screen.right - screen.left, screenHeight = screen.bottom - screen.top;
    if (saved.empty()) {
        const int width = screenWidth * 4 / 5, height = screenHeight * 4 / 5;
        return WindowPos{screen.left + (screenWidth - width) / 2, screen.top + (screenHeight - height) / 2, width,
                         height};
    }
    WindowPos p = ParseWindowPos(saved);
    // A maximised placement carries no real position, so it must not be shifted onto the screen.
    if (p.maximized()) return p;
    // Wholly on the screen where it fits; a frame larger than the screen keeps its
    // top left corner on it.
    const auto onScreen = [](long long at, long long size, long long from, long long to) {
        // On a range from 0 to 1280, a width of 800 saved at 900 moves to 480. A width of 1500
        // gives min(900, -220) = -220, which max raises to 0. The long long arguments keep the
        // subtraction from overflowing on extreme saved numbers.
        return static_cast<int>(std::max(from, std::min(at, to - size)));
    };
    p.left = onScreen(p.left, p.width, screen.left, screen.right);
    p.top = onScreen(p.top, p.height, screen.top, screen.bottom);
    return p;
}

std::string FormatWindowPos(const Rect& r, bool maximized) {
    // The rectangle is ignored when maximised. Otherwise left, top, width and height are written,
    // in the order ParseWindowPos reads them; a rectangle 100,50,900,650 becomes "100,50,800,600".
    if (maximized) return "-1,-1,0,0";
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return text;
}

// The directory of `path` made absolute against the working directory, so that a chart
// opened from a relative path is found again when its group is opened from elsewhere.
static std::string AbsoluteDirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // "gold.csv" gives ".", "/gold.csv" gives "/" and "data/gold.csv" gives "data". The root is a
    // case of its own because cutting at slash 0 would leave an empty text.
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::error_code error;
    // For "." in /home/u the absolute path is "/home/u/.", which normalises to "/home/u/"; the
    // loop below then drops the final slash but leaves a lone "/" alone. Symbolic links are not
    // resolved.
    std::string absolute = std::filesystem::absolute(dir, error).lexically_normal().string();
    // The error code is used in place of an exception, and the directory as given is the fallback.
    if (error || absolute.empty()) return dir;
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    return absolute;
}

// Builds a request from a path by its extension alone; the file is not opened here. The request
// and title are written only for Opened, so after Ignored or TooLong the caller's values are
// unchanged.
DataFileKind RequestForDataFile(const std::string& path, OpenRequest* request, std::string* title) {
    const std::size_t slash = path.find_last_of('/');
    const std::string dir = AbsoluteDirectoryOf(path);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // Only the text from the last dot counts, in upper case: "gold.csv" gives ".CSV", but
    // "gold.csv.bak" gives ".BAK" and is ignored, as is a name without a dot.
    const std::string ext = dot == std::string::npos ? "" : UpperCase(name.substr(dot));
    int source;
    if (ext.find(".CSV") != std::string::npos || ext.find(".ASC") != std::string::npos ||
        ext.find(".TXT") != std::string::npos)
        source = SourceAscii;
    else if (ext.find(".TT") != std::string::npos)
        source = SourceTechTools;
    else
        return DataFileKind::Ignored;
    OpenRequest r;
    r.sourceType = static_cast<std::int16_t>(source);
    const std::string symbol = UpperCase(name);
    // A directory or file name that does not fit whole is refused, since a shortened one would
    // name a different file.
    if (!CopyWhole(r.directory, sizeof r.directory, dir) || !CopyWhole(r.fileName, sizeof r.fileName, name))
        return DataFileKind::TooLong;
    // The symbol and title are the upper-case file name with its extension, while fileName keeps
    // its case for file systems that distinguish it.
    CopyText(r.symbol, sizeof r.symbol, symbol);
    *request = r;
    *title = symbol;
    return DataFileKind::Opened;
}

std::string FrameMenuHelp(int command, bool systemMenu) {
    // Command 0 carries no help, so the status field is emptied.
    if (command == 0) return "";
    if (systemMenu) {
        switch (command) {
            case SysSize:
            case SysMove:
            case SysMinimize:
            case SysMaximize:
            case SysRestore:
            case SysTaskList: return StringText(command);
            // Close has its text under a number of its own; the other system items use their
            // command number as the string number.
            case SysClose: return StringText(61191);
            default: return "";
        }
    }
    // The entries of the chart list are created as charts open, so they share one text.
    if (command >= FirstChartListCommand && command <= LastChartListCommand) return StringText(6000);
    return StringText(command);
}

bool RegisterFrameClass() {
    // An already registered class counts as success, so the frame can be created more than once in
    // a process.
    if (!IsWindowClassRegistered(FrameClassName)) {
        WindowClass cls;
        cls.name = FrameClassName;
        cls.proc = FrameProc;
        cls.background = MakeColor(128, 128, 128);
        if (!RegisterWindowClass(cls)) return false;
    }
    return true;
}

// Builds the frame, its menu, the chart area and the panels, but shows nothing; ShowFrameWindow
// does that. Returns null if the class, the frame or the chart area cannot be made.
WindowHandle CreateFrameWindow(const WindowPos& pos) {
    if (!RegisterFrameClass()) return nullptr;
    FrameState& f = Frame();
    // The reset has to come before the caption and settings are filled in, as it would wipe them.
    f = FrameState{};
    f.caption = StringText(3);
    ReadFrameSettings();
    Rect r{pos.left, pos.top, pos.left + pos.width, pos.top + pos.height};
    // The real rectangle of a maximised frame is left to the system; ShowFrameWindow maximises it
    // afterwards.
    if (pos.maximized()) r = Rect{DefaultPosition, DefaultPosition, DefaultPosition, DefaultPosition};
    WindowHandle w = CreateWnd(FrameClassName, "", 0, r, nullptr, 0);
    if (!w) return nullptr;
    // The handle is stored before the calls below, because UpdateFrameTitle, FrameMenu and
    // CheckCurrentTool look it up in Frame().
    f.frame = w;
    SetFrameCommandHooks(FrameCommandHooks{OpenChart, CmdExit, MarkGroupModified});
    UpdateFrameTitle();
    SetWindowMenu(w, CreateMenuFromTable(FrameMenuTable()));
    MenuHandle menu = GetWindowMenu(w);

    SetMinimumTrackSize(w, 320, 240);
    SetWndIcon(w, FrameIcon());
    AcceptDroppedFiles(w, true);
    SetAccelerators(w, FrameAccelerators());
    RegisterToolCursors();
    CheckMenuItem(menu, CmdToolBar, f.toolBar);
    CheckMenuItem(menu, CmdStatusBar, f.statusBar);
    CheckMenuItem(menu, CmdDataWindow, f.dataWindow);
    CheckMenuItem(menu, CmdTourGuide, f.tourGuide);
    // The tool state is reset before the menu is checked against it, so the checks match the
    // starting tool.
    Tools() = ToolState{};
    CheckMenuItem(menu, CmdAutoLineExtension, Tools().autoExtend);
    CheckCurrentTool();
    // The client area keeps its list of open charts in this submenu, numbering the entries from
    // FirstChartListCommand; FrameMenuHelp recognises them by that range.
    MdiClientInfo info{GetSubMenu(menu, WindowMenuPosition), FirstChartListCommand};
    f.client = CreateWnd("mdiclient", "", StyleChild | StyleVisible, GetClientRect(w), w, 1, &info);
    if (!f.client) {
        DestroyWnd(w);
        return nullptr;
    }
    CreateFramePanels(w);
    // The chart's classes come last: they measure the fonts just read.
    if (g_chartRegistrar && !IsWindowClassRegistered(ChartClassName)) g_chartRegistrar();
    UpdateMenuState();
    return w;
}

void ShowFrameWindow(const WindowPos& pos) {
    WindowHandle w = Frame().frame;
    if (!w) return;
    // Kept for ShutDown, which falls back on them where the system does not tell a window its
    // position.
    Frame().placedLeft = pos.left;
    Frame().placedTop = pos.top;
    ShowWnd(w, pos.maximized() ? ShowMaximized : ShowNormal);
    ShowWnd(Frame().client, ShowNormal);
    ShowFramePanels(w);
    if (!pos.maximized()) {
        // Measured once shown: the menu bar takes its height then.
        const Rect client = GetClientRect(w);
        // The border is the requested size less the client area, never below 0. It is measured
        // only for a normal window, because a maximised one does not have the requested size.
        Frame().chromeWidth = std::max(0, pos.width - client.right);
        Frame().chromeHeight = std::max(0, pos.height - client.bottom);
    }
    UpdateMenuState();
}

// Returns the window title and also completes the request. For ASCII and Technical Tools,
// "gold.csv" keeps its file name and gets the symbol and title "GOLD.CSV"; for other sources the
// symbol is copied into the file name.
std::string ChosenChartTitle(OpenRequest& request) {
    std::string title = request.symbol;
    if (request.sourceType == SourceAscii || request.sourceType == SourceTechTools) {
        // The file keeps its case; the symbol and the title are upper case.
        title = UpperCase(request.fileName);
        CopyText(request.symbol, sizeof request.symbol, title);
    } else {
        CopyWhole(request.fileName, sizeof request.fileName, request.symbol);
    }
    return title;
}

WindowHandle OpenChart(const OpenRequest& request, const std::string& title) {
    FrameState& f = Frame();
    // Null as well when the chart class was never registered, for instance because no registrar
    // was set.
    if (!f.client || !IsWindowClassRegistered(ChartClassName)) return nullptr;
    // The creator is passed only the client, title and style, so the request has to be in place
    // before the window is made.
    CurrentOpenRequest() = request;
    const unsigned style = GlobalOptions().openChartMax == 1 ? StyleMaximized : 0u;
    const Rect any{DefaultPosition, DefaultPosition, DefaultPosition, DefaultPosition};
    WindowHandle chart = g_chartCreator ? g_chartCreator(f.client, title, style)
                                        : MdiCreateChild(f.client, ChartClassName, title.c_str(), style, any, nullptr);
    // Only a chart that was really created changes the group; the menus are refreshed in either
    // case.
    if (chart) MarkGroupModified();
    UpdateMenuState();
    return chart;
}

WindowHandle OpenDataFile(const std::string& path) {
    OpenRequest request;
    std::string title;
    switch (RequestForDataFile(path, &request, &title)) {
        case DataFileKind::Ignored: {
            // A path that is not a data file is first offered as a group file. Null is returned
            // even if that succeeds, so a null result does not by itself mean failure.
            if (g_groupHooks.openGroupFile && g_groupHooks.openGroupFile(Frame().frame, path)) return nullptr;
            const std::string text = path + "\nis not a data file the program opens (.CSV, .ASC, .TXT, .TT).";
            ShowMessageBox(Frame().frame, text.c_str(), Frame().caption.c_str(), MbOk | MbIconWarning);
            return nullptr;
        }
        case DataFileKind::TooLong: {
            std::string text = "The path is too long to open as a chart:\n" + path;
            ShowMessageBox(Frame().frame, text.c_str(), "Error", MbOk | MbIconError);
            return nullptr;
        }
        case DataFileKind::Opened: break;
    }
    return OpenChart(request, title);
}

void OpenDataFiles(const std::vector<std::string>& paths) {
    const bool several = paths.size() > 1;
    for (const std::string& path : paths) {
        // With several files a load error has to say which one it concerns. The subject is cleared
        // after the loop so that later errors do not carry an old path.
        if (several) SetLoadErrorSubject(path);
        OpenDataFile(path);
    }
    SetLoadErrorSubject("");
}

// Sets the menu items that depend on the active chart; call it after a chart opens or closes. It
// does nothing when there is no frame menu.
void UpdateMenuState() {
    MenuHandle menu = FrameMenu();
    if (!menu) return;
    WindowHandle active = ActiveChart();
    for (int c : ChartDependentCommands()) EnableMenuItem(menu, c, active != nullptr);
    // Undo and Redo Drawing are offered while the chart has a step to take back or again.
    const ChartData* data = active ? messages::GetChartData(active) : nullptr;
    // A missing chart, missing data or missing history all end in null here, which greys both Undo
    // and Redo.
    const DrawingHistory* history = data ? data->drawingHistory.get() : nullptr;
    EnableMenuItem(menu, CmdUndoDrawing, history && !history->undo.empty());
    EnableMenuItem(menu, CmdRedoDrawing, history && !history->redo.empty());
    // Comes last because the chart's own state refines the general enabling above: an item enabled
    // for having a chart can still be greyed here.
    if (active && g_activeChartMenuRefresh) g_activeChartMenuRefresh(active);
}

const std::string& CurrentMenuHelp() { return Frame().menuHelp; }

// Only sets the flag, which ConfirmExit reads; it neither saves nor redraws anything.
void MarkGroupModified() { Frame().groupModified = true; }
bool AutoLineExtensionOn() { return Tools().autoExtend; }

void UpdateFrameTitle() {
    FrameState& f = Frame();
    // A group named "Metals" gives the caption followed by " - [Metals]". Call this again after
    // groupName changes, as nothing here watches it.
    if (f.frame) SetWndText(f.frame, f.caption + " - [" + f.groupName + "]");
}

// Has to be set before CreateFrameWindow, which calls the registrar once the fonts are read.
void SetChartClassRegistrar(ChartClassRegistrar registrar) { g_chartRegistrar = registrar; }
void SetChartCreator(ChartCreator creator) { g_chartCreator = creator; }
void SetActiveChartMenuRefresh(ActiveChartMenuRefresh refresh) { g_activeChartMenuRefresh = refresh; }
// Replaces the whole set, so a member left null in the argument switches off a hook set earlier.
void SetGroupHooks(const GroupHooks& hooks) { g_groupHooks = hooks; }
void SetOpenChartDialog(OpenChartDialog dialog) { g_openChartDialog = dialog; }
