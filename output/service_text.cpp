/*
 * Takes command texts apart using string searches alone. SplitExecuteText cuts an execute text
 * into commands, FindFrameCommand tells which frame command one holds, and the two parsers read
 * the arguments between the parentheses. The parsers fill a local result and copy it out at the
 * end, so a false return leaves the caller's structure unchanged.
 */
#include "output/service_text.h"

#include <cctype>

#include "chart/data_reader.h"
#include "chart/text.h"

namespace {

struct FrameWord {
    const char* word;
    FrameCommand command;
};

// Looked for in this order: the first one found anywhere decides.
constexpr FrameWord FrameWords[] = {
    {"OPEN", FrameCommand::Open},         {"CLOSE", FrameCommand::Close},
    {"SHOW", FrameCommand::Show},         {"MINIMIZE", FrameCommand::Minimize},
    {"MAXIMIZE", FrameCommand::Maximize}, {"CASCADE", FrameCommand::Cascade},
    {"TILEVERTICAL", FrameCommand::TileVertical}, {"TILEHORIZONTAL", FrameCommand::TileHorizontal},
};

}  // namespace

// Text made only of blanks gives an empty string, because the end never moves below the start.
std::string TrimBlanks(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return text.substr(b, e - b);
}

std::vector<std::string> SplitExecuteText(const std::string& text) {
    std::vector<std::string> commands;
    std::size_t start = 0, end;
    // Text after the last "]" is dropped: "[A] [B" yields just "[A]".
    while ((end = text.find(']', start)) != std::string::npos) {
        std::string command = text.substr(start, end + 1 - start);
        // Quotes become blanks, so a quoted argument loses them when the parsers trim it later.
        for (char& c : command)
            if (c == '"' || c == '\t') c = ' ';
        commands.push_back(TrimBlanks(command));
        start = end + 1;
    }
    return commands;
}

FrameCommand FindFrameCommand(const std::string& command) {
    const std::string upper = UpperCase(command);
    for (const FrameWord& w : FrameWords)
        if (upper.find(w.word) != std::string::npos) return w.command;
    return FrameCommand::None;
}

bool ParseOpenCommand(const std::string& command, OpenCommandArgs* out, bool nameAfterLastComma) {
    const std::size_t open = command.find('(');
    if (open == std::string::npos) return false;
    const std::size_t comma1 = command.find(',', open + 1);
    if (comma1 == std::string::npos) return false;
    const std::size_t close = command.rfind(')');
    std::size_t comma2 = command.find(',', comma1 + 1);
    // For "OPEN(CSV,/a,b,X)" the second comma gives directory "/a" and name "b,X"; the last comma
    // gives "/a,b" and "X". Searching back from the ")" ignores commas behind it.
    if (nameAfterLastComma && close != std::string::npos && close > comma1) comma2 = command.rfind(',', close);
    // With a single comma the backward search lands on the first one again, which counts as a
    // missing second comma.
    if (comma2 == comma1) comma2 = std::string::npos;
    if (comma2 == std::string::npos || close == std::string::npos || close < comma2) return false;
    const int source = SourceTypeFromCode(TrimBlanks(command.substr(open + 1, comma1 - open - 1)).c_str());
    if (source < 0) return false;
    OpenCommandArgs a;
    a.sourceType = source;
    a.directory = TrimBlanks(command.substr(comma1 + 1, comma2 - comma1 - 1));
    a.name = TrimBlanks(command.substr(comma2 + 1, close - comma2 - 1));
    // An empty name is refused, while an empty directory is let through.
    if (a.name.empty()) return false;
    *out = a;
    return true;
}

bool ParseExportCommand(const std::string& command, ExportCommandArgs* out) {
    const std::size_t open = command.find('(');
    if (open == std::string::npos) return false;
    std::string parts[6];
    std::size_t from = open + 1;
    // Five commas end the first five parts, so these cannot contain commas themselves. The sixth
    // runs to the last ")".
    for (int i = 0; i < 5; ++i) {
        const std::size_t comma = command.find(',', from);
        if (comma == std::string::npos) return false;
        parts[i] = TrimBlanks(command.substr(from, comma - from));
        from = comma + 1;
    }
    const std::size_t close = command.rfind(')');
    // The ")" must come after the fifth comma; one inside an earlier part, such as a file name,
    // does not close the list.
    if (close == std::string::npos || close < from) return false;
    parts[5] = TrimBlanks(command.substr(from, close - from));
    ExportCommandArgs a;
    a.file = parts[0];
    a.symbol = parts[1];
    a.layout = UpperCase(parts[2]);
    a.from = parts[3];
    a.to = parts[4];
    // An empty last part means no header, and testing for it first keeps the index valid.
    // "EXPORT(a.csv,XYZ,d,,,y)" gives layout "D", empty dates and a header.
    a.header = !parts[5].empty() && (parts[5][0] == 'Y' || parts[5][0] == 'y');
    *out = a;
    return true;
}
