#include "output/frame_commands.h"

#include "chart/data_reader.h"
#include "chart/text.h"
#include "output/service_follow_ups.h"
#include "output/service_text.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

namespace {

FrameCommandHooks g_hooks;

bool OpenRequestOfArgs(const OpenCommandArgs& args, OpenRequest* request, std::string* title) {
    OpenRequest r;
    r.sourceType = static_cast<std::int16_t>(args.sourceType);
    const std::string symbol = UpperCase(args.name);
    if (args.name.empty() || !CopyWhole(r.directory, sizeof r.directory, args.directory) ||
        !CopyWhole(r.fileName, sizeof r.fileName, args.name))
        return false;
    CopyText(r.symbol, sizeof r.symbol, symbol);
    *request = r;
    *title = symbol;
    return true;
}

// Arranging the windows changes the group, as from the Window menu.
void MarkGroupChanged() {
    if (g_hooks.markGroupChanged) g_hooks.markGroupChanged();
}

void RepaintNow(WindowHandle w) {
    InvalidateWnd(w);
    UpdateWnd(w);
}

int OpenChartOfRequest(const OpenRequest& request, const std::string& title) {
    if (!g_hooks.openChart) return 0;
    // A group opens its charts one command after another, the service at a client's
    // word: a load that fails names the chart it was about.
    SetLoadErrorSubject(std::string(request.directory) + "/" + request.fileName);
    WindowHandle chart = g_hooks.openChart(request, title);
    SetLoadErrorSubject("");
    if (!chart) return 0;
    RepaintNow(chart);
    return 1;
}

int OpenChartOfCommand(const std::string& command) {
    OpenRequest request;
    std::string title;
    return OpenRequestOfCommand(command, &request, &title) ? OpenChartOfRequest(request, title) : 0;
}

}  // namespace

void SetFrameCommandHooks(const FrameCommandHooks& hooks) { g_hooks = hooks; }

bool OpenRequestOfCommand(const std::string& command, OpenRequest* request, std::string* title) {
    OpenCommandArgs args;
    if (!ParseOpenCommand(command, &args)) return false;
    // A directory may hold commas (a group keeps it whole): when the split at the second
    // comma names no directory but the split at the last one does, that is the chart's.
    OpenCommandArgs wide;
    if (!DirectoryExists(args.directory) && ParseOpenCommand(command, &wide, true) && DirectoryExists(wide.directory))
        args = wide;
    return OpenRequestOfArgs(args, request, title);
}

int RunOpenCommand(int sourceType, const std::string& directory, const std::string& name, bool* unfit) {
    OpenCommandArgs args;
    args.sourceType = sourceType;
    args.directory = directory;
    args.name = name;
    OpenRequest request;
    std::string title;
    const bool fits = OpenRequestOfArgs(args, &request, &title);
    if (unfit) *unfit = !fits;
    return fits ? OpenChartOfRequest(request, title) : 0;
}

int RunFrameCommand(WindowHandle frame, const std::string& command) {
    if (!frame || !IsWnd(frame)) return 0;
    WindowHandle client = MdiClientOf(frame);
    switch (FindFrameCommand(command)) {
    case FrameCommand::Open: return OpenChartOfCommand(command);
    case FrameCommand::Close:
        // Exit may ask whether to save the group: never inside a service call.
        return g_hooks.exitCommand && RunCommandAfterReply(frame, g_hooks.exitCommand) ? 1 : 0;
    case FrameCommand::Show:
        ShowWnd(frame, IsWndMinimized(frame) ? ShowRestore : ShowNormal);
        RepaintNow(frame);
        return 1;
    case FrameCommand::Minimize:
        ShowWnd(frame, ShowMinimized);
        RepaintNow(frame);
        return 1;
    case FrameCommand::Maximize:
        ShowWnd(frame, ShowMaximized);
        RepaintNow(frame);
        return 1;
    case FrameCommand::Cascade:
        if (client) MdiCascade(client);
        MarkGroupChanged();
        return 1;
    case FrameCommand::TileVertical:
        if (client) MdiTile(client, true);
        MarkGroupChanged();
        return 1;
    case FrameCommand::TileHorizontal:
        if (client) MdiTile(client, false);
        MarkGroupChanged();
        return 1;
    case FrameCommand::None: break;
    }
    return 0;
}
