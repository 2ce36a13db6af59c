/*
 * Takes the program from its command line to the running message loop. A start first claims the
 * single instance or hands its files to the one already running, then clears old temporary files,
 * installs the hooks and creates the frame. From there the splash's timer or, without a splash, a
 * direct call shows the frame and finishes start-up by opening the default group and the files
 * given. What must outlive a call is kept in the frame's state and in two function-local statics,
 * one for the splash and one for the stack of wait cursors.
 */
#include "app/startup.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/chart_integration.h"
#include "app/dialog_integration.h"
#include "app/frame.h"
#include "app/frame_panels.h"
#include "app/group_commands.h"
#include "app/menu_table.h"
#include "graph/status_fields.h"
#include "platform/menu.h"
#include "vocabulary/messages.h"
#include "vocabulary/strings.h"
#include "chart/data_reader.h"
#include "output/service.h"
#include "graph/graph_settings.h"
#include "indicators/price/price_graph.h"
#include "platform/files.h"
#include "platform/instance.h"
#include "platform/print.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "ui/group_file.h"

namespace {

// ---- display hooks of chart loading ----

std::vector<std::unique_ptr<WaitCursor>>& WaitCursors() {
    // Used as a stack: each load pushes one cursor object, and loads may nest.
    static std::vector<std::unique_ptr<WaitCursor>> cursors;
    return cursors;
}

// Returns the depth after the push, which the caller hands back to RestoreLoadCursor: the first
// load gets 1, one nested in it gets 2.
int ShowLoadWaitCursor() {
    WaitCursors().push_back(std::make_unique<WaitCursor>());
    return static_cast<int>(WaitCursors().size());
}

// Pops until the stack is shallower than depth. With three cursors and depth 2 one remains, so
// cursors left by deeper loads go as well. A second call with the same depth does nothing, and the
// empty test stops the loop for a depth of 0 or less.
void RestoreLoadCursor(int depth) {
    while (static_cast<int>(WaitCursors().size()) >= depth && !WaitCursors().empty()) WaitCursors().pop_back();
}

// ---- the splash ----

constexpr const char* SplashClassName = "VexlarSplash";
constexpr int SplashTimer = 1;
// The splash lasts two of these steps, three seconds in all.
constexpr int SplashStepMs = 1500;

// StartSplash returns while the splash is still up, so the position and options are copied here
// for the timer steps that need them later.
struct SplashState {
    WindowHandle splash = nullptr;
    WindowPos pos;
    StartupOptions options;
    int step = 0;
};
SplashState& Splash() {
    static SplashState s;
    return s;
}

void PaintSplash(WindowHandle w, DrawContext* dc) {
    const Rect c = GetClientRect(w);
    dc->FillRect(c, MakeColor(0, 0, 96));
    dc->FrameRect(c, MakeColor(255, 255, 255));
    // A small price line across the lower half.
    dc->SetPen(Pen{PenSolid, 2, MakeColor(255, 255, 0)});
    // Twelve equal steps between margins of 20. At a client width of 362 a step is 322 / 12 = 26,
    // and the line ends at 20 + 12 * 26 = 332.
    const int base = c.bottom - 30, step = (c.right - 40) / 12;
    // Thirteen heights for twelve segments; the loop's bound of 12 must follow this table. They
    // are subtracted from base because y grows downwards.
    static const int rise[] = {0, 8, 4, 14, 10, 22, 18, 30, 26, 38, 34, 46, 52};
    dc->MoveTo(20, base - rise[0]);
    for (int i = 1; i <= 12; ++i) dc->LineTo(20 + i * step, base - rise[i]);
    dc->SetBackgroundMode(BackgroundTransparent);
    FontSpec big;
    big.height = -28;
    big.weight = 700;
    big.face = "Helvetica";
    dc->SetFont(big);
    dc->SetTextColor(MakeColor(255, 255, 255));
    dc->SetTextAlign(AlignLeft | AlignTop);
    dc->TextOut(20, 20, StringText(3));
    FontSpec small;
    small.height = -13;
    small.face = "Helvetica";
    dc->SetFont(small);
    dc->TextOut(22, 60, std::string("Version ") + StringText(0));
}

// Declared ahead because SplashProc calls it and its definition comes later.
void FinishStartup(const StartupOptions& options);

MsgResult SplashProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    switch (msg) {
        case MsgPaint: PaintSplash(w, PaintContextOf(wp)); return 0;
        case MsgTimer: {
            SplashState& s = Splash();
            // The same timer serves both steps: the first tick shows the frame, the second ends
            // the splash.
            if (++s.step == 1) {
                ShowFrameWindow(s.pos);
                ActivateWnd(w);  // the splash stays in front of the frame for its last part
                return 0;
            }
            // The timer and the window go before FinishStartup runs, so a slow load or a message
            // box there cannot bring a third tick into this code.
            KillTimer(w, SplashTimer);
            DestroyWnd(w);
            s.splash = nullptr;
            // The frame may have been closed while the splash was up.
            if (Frame().frame) ActivateWnd(Frame().frame);
            FinishStartup(s.options);
            return 0;
        }
        default: return DefaultWndProc(w, msg, wp, lp);
    }
}

// Shows the splash without blocking the loop: after 1.5 s the frame appears, after
// another 1.5 s the splash goes and start-up finishes.
bool StartSplash(const WindowPos& pos, const StartupOptions& options) {
    // A class name is registered once; a second splash in the same run reuses it.
    if (!IsWindowClassRegistered(SplashClassName)) {
        WindowClass cls;
        cls.name = SplashClassName;
        cls.proc = SplashProc;
        RegisterWindowClass(cls);
    }
    const Rect screen = GetScreenRect();
    const int width = 362, height = 202;
    // Centres the splash: on a screen 1920 wide the left edge is (1920 - 362) / 2 = 779. Adding
    // screen.left keeps this right when the screen does not start at 0.
    const int left = screen.left + (screen.right - screen.left - width) / 2;
    const int top = screen.top + (screen.bottom - screen.top - height) / 2;
    WindowHandle w = CreateWnd(SplashClassName, StringText(3), StyleVisible, Rect{left, top, left + width, top + height},
                               nullptr, 0);
    // False sends RunProgram down the path without a splash, so start-up still finishes.
    if (!w) return false;
    SplashState& s = Splash();
    // Replacing the whole state sets the step back to 0, and doing it before SetTimer means the
    // first tick finds its data.
    s = SplashState{w, pos, options, 0};
    SetTimer(w, SplashTimer, SplashStepMs);
    return true;
}

MsgResult QuitTimerProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgTimer) {
        // Stopped first, so that the request to quit happens once.
        KillTimer(w, 1);
        // With a frame, quitting goes through the frame's own destruction; without one the loop is
        // ended directly.
        if (Frame().frame) DestroyWnd(Frame().frame);
        else QuitMessageLoop(0);
        return 0;
    }
    return DefaultWndProc(w, msg, wp, lp);
}

// The timer needs a window to report to, so this makes one of a single pixel, without the visible
// style.
void StartQuitTimer(int ms) {
    WindowClass cls;
    cls.name = "VexlarQuitTimer";
    cls.proc = QuitTimerProc;
    cls.hasBackground = false;
    RegisterWindowClass(cls);
    if (WindowHandle w = CreateWnd("VexlarQuitTimer", "", 0, Rect{0, 0, 1, 1}, nullptr, 0)) SetTimer(w, 1, ms);
}

// Both ways of starting end here, after the frame has been shown.
void FinishStartup(const StartupOptions& options) {
    // Set before any group or file is opened, so code reached from there already sees start-up as
    // finished.
    Frame().startupFinished = true;
    // A group file given to open takes the place of the start-up group.
    bool groupGiven = false;
    // One group file among the arguments is enough; once found, the rest are not tested.
    for (const std::string& file : options.files) groupGiven = groupGiven || IsGroupFile(file);
    if (!groupGiven) StartDefaultGroup();
    OpenDataFiles(options.files);
    // Comes last so that the menu reflects the charts opened above.
    UpdateMenuState();
}

void BringForward(void*) {
    WindowHandle w = Frame().frame;
    // Another start can call this before the frame exists, because the instance is claimed before
    // the frame is created.
    if (!w) return;
    // A minimized frame is restored first, since activating it is meant to bring it into view.
    if (IsWndMinimized(w)) ShowWnd(w, ShowRestore);
    ActivateWnd(w);
}

// Temporary files that saves interrupted by a crash or a kill left beside the
// settings file and the group files (a group file is named "%m%d%H%M.%S" + "S", or
// as the group list says), beside the files those are links to, and beside the PDF
// printed to without a printer. Older than a minute, so that no save going on is touched.
void RemoveInterruptedSaves() {
    // The pattern has the shape of a group file's name: eight digits for month, day, hour and
    // minute, a dot, two for the seconds and an S.
    std::vector<std::string> names = {SettingsFileName, "????????.??S"};
    std::vector<std::string> known = {SettingsFile(), DefaultPdfPath()};
    for (const GroupEntry& group : ReadGroupList(SettingsFile()))
        if (!group.file.empty()) {
            names.push_back(group.file);
            known.push_back(JoinPath(ProgramDirectory(), group.file));
        }
    RemoveStaleTemporaries(ProgramDirectory(), names, 60);
    RemoveStaleTemporariesOf(known, 60);
}

// A later start's files open here, as a drop would (the frame has come forward).
void OpenHandedOverFiles(const std::vector<std::string>& paths, void*) {
    if (Frame().frame) OpenDataFiles(paths);
}

}  // namespace

// Has to run before charts are loaded; both RunProgram and StartFrameForTests call it before they
// create the frame.
void InstallDisplayHooks() {
    LoadDisplayHooks hooks;
    hooks.showWaitCursor = ShowLoadWaitCursor;
    hooks.restoreCursor = RestoreLoadCursor;
    // Gives the parent of the chart's window, or the frame when there is no window yet. The frame
    // is looked up at each call, so the hook can be installed before the frame exists.
    hooks.parentWindow = [](WindowHandle w) { return w ? GetParentWnd(w) : Frame().frame; };
    SetLoadDisplayHooks(hooks);
    SetDataWindowLocator(FrameDataWindow);
    SetStatusBarLocator(FrameStatusBar);
}

bool StartDefaultGroup() {
    GroupEntry group;
    // An entry that does not parse leaves the frame's group name, the current group file and the
    // title as they were.
    if (!ParseGroupEntry(ProfileReadText("Main", "DefaultGroup", "", SettingsFile()), '~', &group)) return false;
    FrameState& f = Frame();
    f.groupName = group.name;
    SetCurrentGroupFile(ProgramDirectory() + "/" + group.file);
    UpdateFrameTitle();
    // The charts are opened through a posted message, so the name, file and title are already set
    // when it is handled. Without a frame those are set all the same, but no charts are asked for.
    if (f.frame) messages::PostOpenGroupCharts(f.frame);

    return true;
}

// A shortened start: no instance claim, no splash, no default group, no program service. Returns
// null when the frame cannot be created.
WindowHandle StartFrameForTests() {
    StartPlatform();
    InstallDisplayHooks();
    const WindowPos pos = FramePlacement(ProfileReadText("Main", "WindowPos", "", SettingsFile()), GetScreenRect());
    if (!CreateFrameWindow(pos)) return nullptr;
    // Commands in tests run without the tour guide's modal note; a test that wants
    // the note turns the guide on (command 131).
    Frame().tourGuide = false;
    // Keeps the menu's check mark in step with the flag just cleared.
    CheckMenuItem(GetWindowMenu(Frame().frame), CmdTourGuide, false);
    ShowFrameWindow(pos);
    Frame().startupFinished = true;
    return Frame().frame;
}

// Reads from index 0, so the program's own name must already be taken off, or it would be listed
// as a file. *out changes only on success.
bool ParseStartupOptions(int argc, const char* const* argv, StartupOptions* out, std::string* error) {
    StartupOptions options;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-splash") {
            options.splash = false;
        } else if (arg == "--quit-after") {
            // A missing value becomes an empty text, which the digit test below refuses with the
            // same message.
            const char* value = i + 1 < argc ? argv[++i] : "";
            char* end = nullptr;
            // strtoll sets errno only on failure and never clears it, so an old value would be
            // mistaken for an overflow.
            errno = 0;
            const long long ms = std::strtoll(value, &end, 10);
            // The first character must be a digit because strtoll itself would accept leading
            // blanks and a sign. "1500" passes; "+5", "10s" and "0" are refused. The upper bound
            // is what makes the cast to int exact.
            if (value[0] < '0' || value[0] > '9' || *end != '\0' || errno == ERANGE || ms < 1 || ms > INT_MAX) {
                *error = std::string("--quit-after needs a number of milliseconds from 1 to 2147483647, not \"") +
                         value + "\"";
                return false;
            }
            options.quitAfterMs = static_cast<int>(ms);
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            *error = "unknown option " + arg + "; see vexlar --help";
            return false;
        } else {
            // A name with a single leading dash is taken as a file; only a double dash marks an
            // option.
            options.files.push_back(arg);
        }
    }
    *out = std::move(options);
    return true;
}

int RunProgram(const StartupOptions& options, int argc, char** argv) {
    StartPlatform(argc, argv);
    // When another instance is running it receives the files, and this process ends with 0 before
    // it has created a window or touched a file.
    if (ClaimSingleInstance(FrameClassName, BringForward, nullptr, options.files, OpenHandedOverFiles) ==
        InstanceCheck::HandedOver)
        return 0;
    // Runs after the claim, so only the one running instance clears up.
    RemoveInterruptedSaves();
    InstallDisplayHooks();
    InstallChartIntegration();
    InstallDialogs();
    InstallGroupCommands();
    const WindowPos pos = FramePlacement(ProfileReadText("Main", "WindowPos", "", SettingsFile()), GetScreenRect());
    if (!CreateFrameWindow(pos)) {
        // From the claim on, each way out has to release the instance; the normal exit below does
        // the same.
        ReleaseSingleInstance();
        return 1;
    }
    StartProgramService(Frame().frame);
    // With a splash on screen this returns at once, and SplashProc shows the frame and calls
    // FinishStartup from the message loop; otherwise both happen here.
    if (!options.splash || !StartSplash(pos, options)) {
        ShowFrameWindow(pos);
        FinishStartup(options);
    }
    // The time counts from here and includes the splash: with 2000 ms the frame has been up for
    // about half a second when the program quits.
    if (options.quitAfterMs > 0) StartQuitTimer(options.quitAfterMs);
    const int status = RunMessageLoop();
    ReleaseSingleInstance();
    return status;
}
