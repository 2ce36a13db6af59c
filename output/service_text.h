// The command texts of the service, parsed without any window: splitting an
// execute text into commands, the frame's command words, and the arguments of
// OPEN(type,directory,name) and EXPORT(file,symbol,format,from,to,header).
// Command words match in any case; arguments keep their case (file names are
// case-sensitive here).
#pragma once
#include <string>
#include <vector>

// The longest execute or poke text served; a longer one is refused whole, never cut
// into a different command.
inline constexpr std::size_t MaxServiceText = 127;

// Each command ends at a "]" and runs from the end of the previous one (its own "["
// stays in it). Double quotes and tabs become blanks; blanks around it are removed.
// A text without "]" holds no command.
std::vector<std::string> SplitExecuteText(const std::string& text);

// The frame's commands, in the order their words are looked for.
enum class FrameCommand { None, Open, Close, Show, Minimize, Maximize, Cascade, TileVertical, TileHorizontal };
// The first word of the frame's table that occurs anywhere in the command, in any case.
FrameCommand FindFrameCommand(const std::string& command);

// OPEN(type,directory,name): type "CSV", "MS", "CSI", "TT", "TC2000" or "EMS" (any
// case) is the source type 0 to 5; directory and name are trimmed, the name runs
// to the last ")". False for another type, an empty name or a missing "(", "," or ")".
// With `nameAfterLastComma` the directory runs to the last comma instead of the second,
// for a directory with commas in it.
struct OpenCommandArgs {
    int sourceType = 0;
    std::string directory, name;
};
bool ParseOpenCommand(const std::string& command, OpenCommandArgs* out, bool nameAfterLastComma = false);

// EXPORT(file,symbol,format,from,to,header): the text after "(" split at five commas
// and the last ")", each part trimmed; false when a separator is missing. The format
// is upper-cased (layout letters are upper case); header is yes when it starts with
// "Y" or "y".
struct ExportCommandArgs {
    std::string file, symbol, layout, from, to;
    bool header = false;
};
bool ParseExportCommand(const std::string& command, ExportCommandArgs* out);

// Blanks and tabs removed from both ends.
std::string TrimBlanks(const std::string& text);
