/*
 * Runs one generated input against one chosen part of the chart program and aborts through Broken
 * when a rule fails. FuzzSetUp prepares the scratch directory and, for painting, the platform;
 * FuzzRun then hands the input to the target's routine, and FuzzSeedInputs supplies starting
 * inputs in the layout that routine decodes. The routines write their files into the scratch
 * directory and drop the profile cache, so that a run reads its own files and not those of the run
 * before. The profile routine also keeps a model of what the store should answer and compares each
 * read with it.
 */
#include "fuzz/fuzz_inputs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "app/main_options.h"
#include "chart/data_reader.h"
#include "chartwin/chart_window.h"
#include "chartwin/headless_chart.h"
#include "fuzz/format_fuzz_inputs.h"
#include "fuzz/fuzz_support.h"
#include "graph/graph_settings.h"
#include "platform/message_box.h"
#include "platform/offscreen.h"
#include "platform/profile.h"
#include "platform/profile_document.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "sources/ascii_reader.h"
#include "sources/reader_table.h"

namespace {

// Answers at once, so a message box raised by bad input cannot stall a run.
int QuietMessage(WindowHandle, const char*, const char*, unsigned) { return IdOk; }

// The input's two parts: a 16-bit little-endian length, the first part, the rest.
void Split(const std::string& input, std::string& first, std::string& second) {
    // An input shorter than two bytes gives two empty parts. The length is cut to what follows it:
    // bytes 03 00 and then "abcde" split into "abc" and "de", while FF 00 and "abcde" put all five
    // into the first part.
    std::size_t length = input.size() >= 2 ? (static_cast<unsigned char>(input[0]) |
                                              static_cast<unsigned char>(input[1]) << 8) : 0;
    const std::string rest = input.size() >= 2 ? input.substr(2) : std::string();
    length = std::min(length, rest.size());
    first = rest.substr(0, length);
    second = rest.substr(length);
}

// The inverse of Split, used for building seeds. Two bytes hold the length, so the first part may
// have at most 65535 bytes.
std::string Joined(const std::string& first, const std::string& second) {
    const std::size_t n = first.size();
    return std::string{static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF)} + first + second;
}

struct LetterRange {
    char letter;
    int series;
    int range;
};
constexpr LetterRange kRanged[] = {{'V', SerVolume, RngVolume}, {'O', SerOpen, RngOpen},     {'H', SerHigh, RngHigh},
                                   {'L', SerLow, RngLow},       {'C', SerClose, RngClose}, {'I', SerOpenInterest, RngOpenInterest}};

// Clearing bit 0x20 folds lower case to upper ('c' 0x63 becomes 'C' 0x43), so the letter passed in
// must be upper case.
int Occurrences(const char* format, char letter) {
    int n = 0;
    for (const char* p = format; *p; ++p) n += (*p & ~0x20) == letter;
    return n;
}

// Every stored value that is not 0 lies in the range of its series. A letter the
// layout holds twice (in either case) fills one series from two columns; only a
// doubled close is refused, so the others are not checked. Nor are lower-case letters,
// which the loader keeps in the layout as they are.
void CheckRanges(const ChartData& c, const char* layout, const char* what) {
    for (const LetterRange& r : kRanged) {
        // The letter is looked up in the chart's own format, but counted in the layout passed in,
        // which for a file is the source layout.
        if (!c.present[r.series] || !std::strchr(c.format, r.letter) || Occurrences(layout, r.letter) != 1) continue;
        const SeriesRange& range = c.ranges[r.range];
        for (int i = 0; i < c.count; ++i) {
            const std::int32_t v = c.series[r.series][static_cast<std::size_t>(i)];
            // Zero is exempt, so a stored 0 below the minimum passes.
            if (v != 0 && (v < range.minimum || v > range.maximum))
                Broken(what, std::string(1, r.letter) + " outside its range at " + std::to_string(i));
        }
    }
}

// ---- the ASCII line parser ----

int RunAsciiLine(const std::string& input) {
    const std::size_t nl = input.find('\n');
    // Without a newline the format comes out empty; it then has no 'C' and the run ends at the
    // check below. The cut leaves room for the terminating zero in c.format.
    std::string format = input.substr(0, std::min<std::size_t>(nl == std::string::npos ? 0 : nl, FormatSize - 1));
    const std::string line = nl == std::string::npos ? input : input.substr(nl + 1);
    // A leading '!' turns fractions on and is taken off before the layout is used, so "!DOHLC"
    // parses as "DOHLC" with prices such as 34 7/8.
    const int fractions = !format.empty() && format[0] == '!' ? 1 : 0;
    if (fractions) format.erase(0, 1);
    if (format.find('\0') != std::string::npos || Occurrences(format.c_str(), 'C') != 1) return 0;  // the loader refuses those
    ChartData c;
    std::snprintf(c.format, FormatSize, "%s", format.c_str());
    if (!ReserveRecords(c, 1, 0xFF)) Broken("reserve one record");
    // The ranges must be reset before the line is read, since CheckRanges compares the stored
    // values with whatever they hold afterwards.
    for (SeriesRange& r : c.ranges) r = SeriesRange{RangeResetMax, RangeResetMin};
    const std::string text(line.c_str());  // the parser takes a C string
    // AppendRecord gets the two reading functions but no line, so the line has to be set here
    // first, and text must live until the record is done.
    AsciiBeginLine(text.c_str(), fractions);
    // A line is stored whole, or (a date that is no calendar date) not at all.
    const bool stored = AppendRecord(c, LockSeries(c), AsciiLineReadDate, AsciiLineReadValue);
    if (c.count != (stored ? 1 : 0)) Broken("one line, one record or none");
    CheckRanges(c, c.format, "line");
    return stored ? 1 : 0;
}

// ---- the ASCII reader ----

int RunAsciiFile(const std::string& input, const std::string& scratch) {
    // The first byte is a set of switches and the rest is the file. Bit 0 turns fraction support
    // on, bit 1 lowers the record limit from 300 to 3, bit 2 asks for weekly data; 6 therefore
    // means weekly, three records at most, no fractions.
    const unsigned options = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    WriteFile(scratch + "/FZ.CSV", input.empty() ? input : input.substr(1));
    WriteFile(scratch + "/VEXLAR.INI", (options & 1) ? "[Main]\nSupportFraction=1\n" : "");
    ProfileFlushCache();
    // The request is shared state, so it is cleared before filling; otherwise fields set by an
    // earlier run would carry over into this load.
    OpenRequest& r = CurrentOpenRequest();
    r = OpenRequest{};
    std::snprintf(r.fileName, sizeof r.fileName, "FZ.CSV");
    std::snprintf(r.directory, sizeof r.directory, "%s", scratch.c_str());
    std::snprintf(r.symbol, sizeof r.symbol, "FZ.CSV");
    r.sourceType = SourceAscii;
    const int maxData = (options & 2) ? 3 : 300;
    const int period = (options & 4) ? PeriodWeekly : PeriodDaily;
    ChartData c;
    // A refused file is a normal outcome, as long as it leaves no records behind.
    if (!LoadChart(nullptr, c, maxData, period)) {
        if (c.count != 0) Broken("a failed load keeps records");
        return 0;
    }
    if (c.count < 1 || c.count > maxData || c.count > static_cast<int>(c.capacity)) Broken("record count");
    if (Occurrences(c.format, 'C') != 1 || !c.present[SerClose]) Broken("a loaded chart has one close");
    // Weekly loads skip the range check.
    if (period == PeriodDaily) CheckRanges(c, c.sourceFormat, "file");
    const int before = c.count;
    // One more line: stored, or left out for a date the layout cannot read.
    if (AsciiAppendLine(c, "1/2/2030,1,2,0.5,1.5,100", 0) && c.count != before + 1 && c.count != before)
        Broken("append one line");
    return 1;
}

// ---- the profile store ----

const char* const kSections[] = {"Main", "MAIN", "main", "Chart", "chart", "IBM.CSV", "S"};
// Some names differ only in case, as in kSections, so a value written under one spelling is read
// back under another. Model folds both to one entry through Lower.
const char* const kKeys[] = {"MaxData", "maxdata", "Grf1", "GRF1", "k", "Window"};

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which bytes above 0x7F can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What the script knows of the file: per section, keys known present (a value) or
// absent (nullopt); `cleared` when every other key of the section is known absent.
struct Model {
    struct Section {
        bool cleared = false;
        std::map<std::string, std::optional<std::string>> keys;
    };
    std::map<std::string, Section> sections;

    // Returns false when nothing is known, and true with an empty out when the key is known
    // absent. A key's own entry is tried before the cleared flag, so a key written after its
    // section was deleted is found with its value.
    bool Known(const std::string& s, const std::string& k, std::optional<std::string>& out) const {
        auto sec = sections.find(Lower(s));
        if (sec == sections.end()) return false;
        auto key = sec->second.keys.find(Lower(k));
        if (key != sec->second.keys.end()) return out = key->second, true;
        if (sec->second.cleared) return out = std::nullopt, true;
        return false;
    }
};

void CheckRead(Model& model, const std::string& file, const char* s, const char* k, const char* when) {
    // The literal is in two pieces because a hex escape takes all the hex digits after it: joined,
    // "\x01ab" would be read as one escape.
    const char* const absent = "\x01" "absent";  // no value the script writes
    const std::string got = ProfileReadText(s, k, absent, file);
    const std::optional<std::string> seen = got == absent ? std::nullopt : std::optional<std::string>(got);
    std::optional<std::string> want;
    // The first read of an unknown key has nothing to be compared with, so its result becomes the
    // expectation for later reads.
    if (!model.Known(s, k, want)) {
        model.sections[Lower(s)].keys[Lower(k)] = seen;  // observed: must stay so
        return;
    }
    if (want != seen) Broken(when, std::string(s) + "/" + k + " reads '" + seen.value_or("<absent>") + "', expected '" +
                                       want.value_or("<absent>") + "'");
}

// Plays a script of operations on an INI file and on the model side by side. Each operation takes
// three bytes (operation, section, key), and a write takes more for its value.
int RunProfile(const std::string& input, const std::string& scratch) {
    std::string initial, script;
    Split(input, initial, script);
    if (ProfileDocument::Parse(initial).Serialize() != initial) Broken("a file is stored back byte for byte");
    const std::string file = scratch + "/P.INI";
    WriteFile(file, initial);
    ProfileFlushCache();
    Model model;
    int depth = 0;
    std::size_t at = 0;
    // Past the end this yields 0, so an operation cut short still completes, with zeros for its
    // missing bytes.
    auto next = [&]() { return at < script.size() ? static_cast<unsigned char>(script[at++]) : 0u; };
    while (at < script.size()) {
        const unsigned op = next();
        // The divisors 7 and 6 are the sizes of kSections and kKeys and must change with them, as
        // must the 18 below with its alphabet.
        const char* s = kSections[next() % 7];
        const char* k = kKeys[next() % 6];
        switch (op % 8) {
            case 0: {  // write a value of [a-z0-9,.] (reads back exactly)
                std::string value;
                // The length is 0 to 8. A value of length 0 is recorded as an empty string, which
                // must read back as present and not as absent.
                for (unsigned n = next() % 9; n > 0; --n) value += "abcxyz0123456789,."[next() % 18];
                if (!ProfileWriteText(s, k, value.c_str(), file)) Broken("a write of usable names");
                model.sections[Lower(s)].keys[Lower(k)] = value;
                break;
            }
            case 1:  // remove the key: a second occurrence of it may show now
                if (!ProfileWriteText(s, k, nullptr, file)) Broken("a removal");
                // Erasing makes the key unknown, not absent, so the next read observes afresh. In
                // a cleared section Known still answers absent, because no second occurrence can
                // be left there.
                model.sections[Lower(s)].keys.erase(Lower(k));
                break;
            case 2:
                if (!ProfileDeleteSection(s, file)) Broken("a section deletion");
                // The entry stands for all spellings of the section, so a deletion through "Main"
                // must also empty [MAIN].
                model.sections[Lower(s)] = Model::Section{true, {}};
                break;
            case 3: CheckRead(model, file, s, k, "read"); break;
            case 4:
                // Batches nest up to three deep. The model changes at each write, not at the
                // commit, so reads inside a batch must already see the new values.
                if (depth < 3) ProfileBeginBatch(), ++depth;
                break;
            case 5:
                if (depth > 0 && !ProfileCommitBatch()) Broken("a batch commit");
                depth -= depth > 0;
                break;
            // The model stays as it is, so a flush must not lose writes, even while a batch is
            // open.
            case 6: ProfileFlushCache(); break;
            default:
                for (const char* sec : kSections)
                    for (const char* key : kKeys) CheckRead(model, file, sec, key, "check");
                break;
        }
    }
    // Open batches are closed first, so that the reload below finds their writes in the file.
    while (depth-- > 0)
        if (!ProfileCommitBatch()) Broken("the last commit");
    // Everything known reads the same once read back from the file itself.
    ProfileFlushCache();
    // These keys are all known, so CheckRead compares without adding entries to the maps being
    // walked.
    for (auto& [section, known] : model.sections)
        for (auto& [key, value] : known.keys) CheckRead(model, file, section.c_str(), key.c_str(), "after reload");
    return 1;
}

// ---- settings and group files feeding a chart ----

int RunSettingsPaint(const std::string& input, const std::string& scratch) {
    // The chart's data file FZ.CSV is not part of the input; FuzzSetUp writes it beforehand for
    // this target.
    std::string settings, group;
    Split(input, settings, group);
    WriteFile(scratch + "/VEXLAR.INI", settings);
    WriteFile(scratch + "/FZ.GRP", group);
    ProfileFlushCache();
    // The options are held globally, so they are read again after the new settings file is written
    // and the cache is dropped.
    GlobalOptions() = ReadMainOptions(SettingsFile());
    SetCurrentGroupFile("");
    std::string error;
    if (!UseGroupFile(scratch + "/FZ.GRP", &error)) Broken("group file", error);
    WindowHandle host = CreateHeadlessHost(360, 260, &error);
    if (!host) Broken("headless host", error);
    OpenRequest source;
    std::snprintf(source.fileName, sizeof source.fileName, "FZ.CSV");
    std::snprintf(source.directory, sizeof source.directory, "%s", scratch.c_str());
    std::snprintf(source.symbol, sizeof source.symbol, "FZ.CSV");
    source.sourceType = SourceAscii;
    WindowHandle chart = OpenHeadlessChart(host, source);
    int painted = 0;
    // A chart that does not open is no failure; the run returns 0 after the same cleanup.
    if (chart) {
        ProcessPendingMessages();
        const Image image = RenderWindow(chart);
        if (image.Width() != 360 || image.Height() != 260) Broken("the chart fills its host");
        const ChartData* data = ChartDataOf(chart);
        if (data->graphCount < 0 || data->graphCount > MaxIndicatorPanes) Broken("pane count");
        painted = 1;
    }
    // The host, its pending messages and the current group file are cleared away here, so that the
    // next run starts without them.
    DestroyWnd(host);
    ProcessPendingMessages();
    SetCurrentGroupFile("");
    return painted;
}

std::string DailyData(int n) {
    std::string text = "DOHLCVI\n";
    for (int i = 0; i < n; ++i) {
        // Two unequal cycles and a slow rise vary the closes. For i = 30 the close is 50 + 4 - 2.5
        // + 3 = 54.50, and the line reads 2/3/1998,54.00,55.50,53.00,54.50,1296,530. Months of 28
        // days keep each date valid up to n = 336.
        const double close = 50.0 + (i % 13) - (i % 4) * 1.25 + i * 0.1;
        char line[128];
        std::snprintf(line, sizeof line, "%d/%d/1998,%.2f,%.2f,%.2f,%.2f,%d,%d\n", 1 + i / 28, 1 + i % 28, close - 0.5,
                      close + 1.0, close - 1.5, close, 1000 + 37 * (i % 11), 500 + i);
        text += line;
    }
    return text;
}

}  // namespace

// Call before FuzzRun, with the same target and scratch directory. VEXLAR_HOME points the program
// at that directory, where the runs put VEXLAR.INI.
void FuzzSetUp(int target, const std::string& scratch) {
    setenv("VEXLAR_HOME", scratch.c_str(), 1);
    if (target == FuzzSettingsPaint) {
        // Qt picks its platform plugin when the application starts, so this must come before
        // StartPlatform.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        StartPlatform();
        WriteFile(scratch + "/FZ.CSV", DailyData(150));
    }
    if (target == FuzzNewData) format_fuzz::SetUpNewData(scratch);
    if (target == FuzzExportLayout) format_fuzz::SetUpExportLayout(scratch);
    SetMessageBoxImpl(QuietMessage);  // after the platform, which installs its own
}

// The target must be the one FuzzSetUp prepared. The routines here return 1 when the input got
// through and 0 when it was turned down; an unknown target also gives 0.
int FuzzRun(int target, const std::uint8_t* data, std::size_t size, const std::string& scratch) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    switch (target) {
        case FuzzAsciiLine: return RunAsciiLine(input);
        case FuzzAsciiFile: return RunAsciiFile(input, scratch);
        case FuzzProfile: return RunProfile(input, scratch);
        case FuzzSettingsPaint: return RunSettingsPaint(input, scratch);
        case FuzzServiceText: return format_fuzz::RunServiceText(input);
        case FuzzNewData: return format_fuzz::RunNewData(input, scratch);
        case FuzzGroupFile: return format_fuzz::RunGroupFile(input, scratch);
        case FuzzAttachmentKeys: return format_fuzz::RunAttachmentKeys(input, scratch);
        case FuzzTitledCsv: return format_fuzz::RunTitledCsv(input);
        case FuzzExportLayout: return format_fuzz::RunExportLayout(input, scratch);
        default: return 0;
    }
}

std::vector<std::string> FuzzSeedInputs(int target) {
    switch (target) {
        case FuzzAsciiLine:
            return {"DOHLCV\n1/15/98,34.5,35,34,34.75,1200", "!DOHLC\n1/15/98,34 7/8,35,34 1/2,34 3/4",
                    "D3CV\n\"980115\",,\t 10.5 ,,\"1200\"\r\n", "D7OHLCV\n19980115,131:26,132:01,131:00,131:16,5000",
                    "XDTOHLCVI\nx,01/15/1998,093000,1.5,2,1,1.75,300,12"};
        case FuzzAsciiFile:
            // The leading character is the option byte of RunAsciiFile. The '\2' seed has four
            // records against a limit of three, and the '\4' seed loads daily lines as weekly
            // data.
            return {std::string(1, '\0') + DailyData(40), std::string(1, '\1') + "DC\n1/2/98,34 7/8\n1/5/98,35 1/4\n1/6/98,35\n",
                    std::string(1, '\2') + "; comment\n980102 10.5 11 10 10.75 100\n980105 10.75 11.5 10.5 11 200\n"
                                           "980106 11 11.25 10.75 11 150\n980107 11 12 11 11.5 175\n",
                    std::string(1, '\4') + DailyData(60), std::string(1, '\0') + "Date,Open,High,Low,Close,Volume\n"
                                                                       "01/02/1998,1,2,0.5,1.5,10\n01/05/1998,1.5,2,1,1.75,20\n"};
        case FuzzProfile: {
            // Mixed line ends, a doubled key, a second [MAIN] and no final newline test the
            // byte-for-byte round trip and removals that uncover a later occurrence.
            const std::string file = "; settings\r\n[Main]\r\nMaxData = 1024\r\nk=\"q v\"\r\n\r\n[chart]\r\nGrf1=13,RSI\r\nk=first\r\nk=second\r\n[MAIN]\r\nk=later";
            std::string script;
            for (unsigned op = 0; op < 8; ++op)
                for (unsigned s = 0; s < 7; s += 2) script += {static_cast<char>(op), static_cast<char>(s), static_cast<char>(op + s), '\x05', 'a', 'b', 'c', '1', '2'};
            return {Joined(file, script), Joined("", script), Joined("\xEF\xBB\xBF[Main]\nk=1\n[S]\n", "\x03\x06\x04\x07\x00\x00")};
        }
        case FuzzSettingsPaint: {
            const std::string settings =
                "[Main]\nMaxData=120\nAutoLabel=0\n[PriceDflt]\nBackground=15\nForeground=0\nGrid=7\n"
                "[DefaultChart]\nGrfCount=2\nGrf1=13,RSI\nGrf2=0,Vol\nGraphSizing=100,70,50,35,25,25,25,25,25\nZoomType=1\n"
                "0_PriceColor=9,0,14,1,4\n0_PriceAvg0=10,0,12,0,0.00\n0_PriceAvg3=5,1,10,2,3.00\n0_PriceAvg4=20,0,11,0,2.00\n"
                "0_PriceStyle=2\n1_RSIDays1=14\n2_VolStyle=4\n2_VolAvg1=5,2,9,-1,0.00\n";
            const std::string group =
                "[Charts]\nChart1=FZ.CSV,CSV,x\n[FZ.CSV]\nGrfCount=3\nGrf1=15,MACD\nGrf2=16,CCI\nGrf3=0,Vol\nDataContext=0\n"
                "GraphSizing=100,70,50,40,25,25,25,25,25\nZoomType=0\n0_PriceColor=9,15,0,7,6\n0_PriceStyle=3\n"
                "1_MACDAvg2=9,2,12,0,0.00\n3_VolColor=9,0,10,8,3\n";
            // The seeds cover both files together and each one alone, so default settings and
            // per-chart group settings are also reached separately.
            return {Joined(settings, group), Joined(settings, ""), Joined("", group)};
        }
        case FuzzServiceText: return format_fuzz::ServiceTextSeeds();
        case FuzzNewData: return format_fuzz::NewDataSeeds();
        case FuzzGroupFile: return format_fuzz::GroupFileSeeds();
        case FuzzAttachmentKeys: return format_fuzz::AttachmentKeySeeds();
        case FuzzTitledCsv: return format_fuzz::TitledCsvSeeds();
        case FuzzExportLayout: return format_fuzz::ExportLayoutSeeds();
        default: return {};
    }
}
