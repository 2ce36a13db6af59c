// The two parameters and the result of a window message are packed and unpacked only
// in platform/ and vocabulary/: the program's folders send through the typed calls of
// vocabulary/messages.h and read through their Unpack functions. This test reads the
// program's sources and names every cast that still turns a message parameter, a
// message result, a window word or a dialog's data into a pointer, or a pointer into
// one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Comments and the contents of string and character literals become spaces; line
// breaks stay, so that line numbers still hold.
std::string CodeOnly(const std::string& text) {
    std::string out = text;
    enum { Code, Line, Block, String, Char } state = Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
        case Code:
            if (c == '/' && next == '/') state = Line, out[i] = ' ';
            else if (c == '/' && next == '*') state = Block, out[i] = ' ';
            else if (c == '"') state = String;
            else if (c == '\'') state = Char;
            break;
        case Line:
            if (c == '\n') state = Code;
            else out[i] = ' ';
            break;
        case Block:
            if (c == '*' && next == '/') state = Code, out[i] = out[i + 1] = ' ', ++i;
            else if (c != '\n') out[i] = ' ';
            break;
        case String:
        case Char:
            if (c == '\\' && next != '\0') out[i] = out[i + 1] = ' ', ++i;
            else if ((state == String && c == '"') || (state == Char && c == '\'')) state = Code;
            else if (c != '\n') out[i] = ' ';
            break;
        }
    }
    return out;
}

std::string Trimmed(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
    return s;
}

// The end of the bracketed text that opens at `open` (its closing character), or npos.
std::size_t Closing(const std::string& code, std::size_t open, char opening, char closing) {
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        if (code[i] == opening) ++depth;
        else if (code[i] == closing && --depth == 0) return i;
    }
    return std::string::npos;
}

std::set<std::string> Identifiers(const std::string& text) {
    std::set<std::string> names;
    static const std::regex word(R"([A-Za-z_]\w*)");
    for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) names.insert(it->str());
    return names;
}

// What a message parameter is called where the code reads one: the parameters of
// window procedures, the calls that return one, and every name the file declares
// with the parameter or result type.
std::set<std::string> MessageValueNames(const std::string& code) {
    std::set<std::string> names = {"wParam", "lParam",        "wp",           "lp",
                                   "SendMsg", "PostMsg",      "GetWindowWord", "GetDialogData",
                                   "ListGetItemData"};
    static const std::regex declared(R"(\b(?:MsgParam|MsgResult|std::intptr_t|intptr_t)\s+(?:const\s+)?&?\s*([A-Za-z_]\w*))");
    for (std::sregex_iterator it(code.begin(), code.end(), declared), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

bool IsMessageType(const std::string& type) {
    static const std::set<std::string> types = {"MsgParam", "MsgResult", "std::intptr_t", "intptr_t",
                                                "std::uintptr_t", "uintptr_t"};
    return types.count(Trimmed(type)) > 0;
}

int LineOf(const std::string& code, std::size_t at) {
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The line numbers of the casts of message values in one source text.
std::vector<int> MessageCasts(const std::string& text) {
    const std::string code = CodeOnly(text);
    const std::set<std::string> names = MessageValueNames(code);
    auto mentionsMessageValue = [&](const std::string& operand) {
        for (const std::string& id : Identifiers(operand))
            if (names.count(id)) return true;
        return false;
    };
    std::vector<int> lines;

    // reinterpret_cast<T>(operand) and bit_cast<T>(operand).
    static const std::regex castWord(R"(\b(?:reinterpret_cast|bit_cast)\s*<)");
    for (std::sregex_iterator it(code.begin(), code.end(), castWord), end; it != end; ++it) {
        const std::size_t typeOpen = static_cast<std::size_t>(it->position() + it->length()) - 1;
        const std::size_t typeClose = Closing(code, typeOpen, '<', '>');
        if (typeClose == std::string::npos) continue;
        const std::size_t operandOpen = code.find_first_not_of(" \t\r\n", typeClose + 1);
        if (operandOpen == std::string::npos || code[operandOpen] != '(') continue;
        const std::size_t operandClose = Closing(code, operandOpen, '(', ')');
        if (operandClose == std::string::npos) continue;
        const std::string type = code.substr(typeOpen + 1, typeClose - typeOpen - 1);
        const std::string operand = code.substr(operandOpen + 1, operandClose - operandOpen - 1);
        if (IsMessageType(type) || mentionsMessageValue(operand)) lines.push_back(LineOf(code, it->position()));
    }

    // C-style casts to a pointer: (T*)lParam, (T*)SendMsg(...).
    static const std::regex cStyle(R"(\(\s*(?:const\s+)?[A-Za-z_][\w:]*\s*(?:const\s*)?\*+\s*\)\s*([A-Za-z_]\w*))");
    for (std::sregex_iterator it(code.begin(), code.end(), cStyle), end; it != end; ++it)
        if (names.count((*it)[1])) lines.push_back(LineOf(code, it->position()));
    // ... and from a pointer: (MsgParam)&x, (MsgParam)p.
    static const std::regex cStylePack(R"(\(\s*(?:MsgParam|MsgResult|std::intptr_t|intptr_t)\s*\)\s*[&A-Za-z_])");
    for (std::sregex_iterator it(code.begin(), code.end(), cStylePack), end; it != end; ++it)
        lines.push_back(LineOf(code, it->position()));

    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

TEST(MessageCasts, TheScannerTellsMessageCastsFromOtherCasts) {
    struct Case {
        const char* code;
        std::vector<int> lines;
    };
    const Case cases[] = {
        // Unpacking a parameter, a reply, a window word, a dialog's data.
        {"auto* a = reinterpret_cast<const PrintArea*>(lParam);", {1}},
        {"f(\n  reinterpret_cast < DrawContext * > ( wp ));", {2}},
        {"auto* c = reinterpret_cast<ChartData*>(SendMsg(w, MsgGetChartData));", {1}},
        {"return reinterpret_cast<State*>(GetWindowWord(w, 0));", {1}},
        {"auto* s = reinterpret_cast<S*>(GetDialogData(dialog));", {1}},
        {"void F(MsgParam given) {\n  auto* p = reinterpret_cast<Rect*>(given);\n}", {2}},
        {"MsgResult reply = Ask();\nstd::unique_ptr<B> b(reinterpret_cast<B*>(reply));", {2}},
        {"char* t = (char*)lParam;", {1}},
        {"auto* p = (const PaneList *) lp;", {1}},
        // Packing a pointer into a parameter or a reply.
        {"SendMsg(w, MsgPrintArea, 0, reinterpret_cast<MsgParam>(&area));", {1}},
        {"return reinterpret_cast<MsgResult>(chart);", {1}},
        {"x = reinterpret_cast<std::intptr_t>(p);", {1}},
        {"PostMsg(w, MsgReplacePanes, 0, (MsgParam)&list);", {1}},
        {"auto v = std::bit_cast<MsgParam>(p);", {1}},
        // Not message values: bytes of a record, a stored series, words in comments and texts.
        {"const char* face = reinterpret_cast<const char*>(f + 28);", {}},
        {"auto* d = reinterpret_cast<const PackedDate*>(chart.series[SerDate].data());", {}},
        {"// reinterpret_cast<char*>(lParam) was here", {}},
        {"/* reinterpret_cast<MsgParam>(p)\n */ int x = 0;", {}},
        {"puts(\"reinterpret_cast<char*>(lParam)\");", {}},
        {"auto* p = messages::UnpackPrintArea(lParam);", {}},
        {"int n = static_cast<int>(wParam);", {}},
        {"f((a) * lParam);", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageCasts(c.code), c.lines) << c.code;
}

// The folders of the program: every top-level folder of the source tree with sources,
// except the platform layer, the vocabulary, and what is not the program.
std::vector<fs::path> ProgramFolders(const fs::path& root) {
    static const std::set<std::string> excluded = {"platform", "vocabulary", "tests", "bench", "tools", "cmake", "scripts",
                                                   "packaging", "samples"};
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.empty() || name[0] == '.' || excluded.count(name)) continue;
        if (fs::exists(entry.path() / "CMakeCache.txt") || name.rfind("build", 0) == 0) continue;
        folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

TEST(MessageCasts, NoProgramFolderCastsAMessageParameter) {
    const fs::path root = VEXLAR_SOURCE_DIR;
    const std::vector<fs::path> folders = ProgramFolders(root);
    ASSERT_TRUE(std::find(folders.begin(), folders.end(), root / "chartwin") != folders.end());
    std::ostringstream found;
    int scanned = 0;
    for (const fs::path& folder : folders) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ++scanned;
            for (int line : MessageCasts(text.str()))
                found << fs::relative(entry.path(), root).string() << ":" << line << "\n";
        }
    }
    EXPECT_GT(scanned, 0);
    EXPECT_EQ(found.str(), "") << "casts of message parameters outside platform/ and vocabulary/ "
                                  "(send and read them through vocabulary/messages.h):\n"
                               << found.str();
}

}  // namespace
