/*
 * Drives the program's text readers with arbitrary bytes and checks rules that must hold for
 * whatever they are given. Each Run function turns one input into calls, hands a broken rule to
 * Broken, and answers 1 when the input got far enough to exercise its reader and 0 otherwise. The
 * Seeds functions give starting inputs in the same byte form, with the leading choice byte where
 * the Run function takes one. Appending lines and exporting need their SetUp function first, as it
 * fills the global host or chart they use. Where files are read back, the profile cache is flushed
 * after each write so that the reader goes to the file.
 */
#include "fuzz/format_fuzz_inputs.h"

#include <cstdio>
#include <cstring>

#include "app/main_options.h"
#include "chart/data_reader.h"
#include "chart/received_records.h"
#include "chart/text.h"
#include "chartwin/chart_list_entry.h"
#include "chartwin/chart_window.h"
#include "chartwin/headless_chart.h"
#include "fuzz/fuzz_support.h"
#include "graph/attachment.h"
#include "graph/attachment_keys.h"
#include "output/export_writer.h"
#include "output/frame_commands.h"
#include "output/service_text.h"
#include "platform/offscreen.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/text.h"
#include "platform/window.h"
#include "sources/ascii_reader.h"
#include "sources/ascii_titles.h"
#include "sources/reader_table.h"
#include "ui/group_file.h"
#include "vocabulary/messages.h"

namespace format_fuzz {

namespace {

// Splits at line feeds and stops after the given number of lines. A CR stays in its line, and a
// text that ends in a line feed gives one more, empty line: "a\nb\n" gives "a", "b" and "". An
// empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text, std::size_t most) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size() && lines.size() < most) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }
// An empty text counts as trimmed, and this has to be asked first, because front() and back() need
// a character.
bool Trimmed(const std::string& s) { return s.empty() || (!Blank(s.front()) && !Blank(s.back())); }

// Writes the layout line and n records whose columns stand in the order DOHLCVI. Months are cut at
// 28 days so that each date exists: record 28 is 2/1/1998. The month passes 12 from 336 records
// on. High and low lie around open and close: the first record is 39.5, 41, 38.5, 40.
std::string DailyFile(const char* layout, int n) {
    std::string text = std::string(layout) + "\n";
    for (int i = 0; i < n; ++i) {
        const double close = 40.0 + (i % 9) - (i % 4) * 0.75 + i * 0.125;
        char line[128];
        std::snprintf(line, sizeof line, "%d/%d/1998,%.3f,%.3f,%.3f,%.3f,%d,%d\n", 1 + i / 28, 1 + i % 28,
                      close - 0.5, close + 1.0, close - 1.5, close, 1000 + 37 * (i % 11), 300 + i);
        text += line;
    }
    return text;
}

// Names too long for their arrays are cut but still end in a zero. The file name also serves as
// the symbol.
OpenRequest RequestFor(const std::string& directory, const char* name) {
    OpenRequest r;
    std::snprintf(r.fileName, sizeof r.fileName, "%s", name);
    std::snprintf(r.directory, sizeof r.directory, "%s", directory.c_str());
    std::snprintf(r.symbol, sizeof r.symbol, "%s", name);
    r.sourceType = SourceAscii;
    return r;
}

}  // namespace

// ---- the service's execute texts ----

// Each command ends at its "]" with no quote or tab left and no blank at either end;
// OPEN and EXPORT arguments are trimmed and keep what the command holds.
int RunServiceText(const std::string& input) {
    // Cut at the first zero byte, as a text handed over as a C string would be.
    const std::string text(input.c_str());
    const std::vector<std::string> commands = SplitExecuteText(text);
    // Text after the last bracket makes no command, so the number of commands must equal the
    // number of closing brackets.
    std::size_t brackets = 0;
    for (char c : text) brackets += c == ']';
    if (commands.size() != brackets) Broken("one command per ]", text);
    int parsed = 0;
    for (const std::string& command : commands) {
        if (command.empty() || command.back() != ']' || !Trimmed(command) ||
            command.find_first_of("\"\t") != std::string::npos)
            Broken("a command as split", command);
        // The answers of these two lookups are not used; they are called so that they meet
        // arbitrary commands.
        FindFrameCommand(command);
        FindChartTopicCommand(command);
        for (bool lastComma : {false, true}) {
            // Parsed with both values of the flag, which must keep the same rules: a source type
            // from 0 to 5, a name that is not empty, and name and directory found in the command
            // just as they are.
            OpenCommandArgs open;
            if (!ParseOpenCommand(command, &open, lastComma)) continue;
            ++parsed;
            if (open.sourceType < 0 || open.sourceType > 5 || open.name.empty() || !Trimmed(open.name) ||
                !Trimmed(open.directory) || command.find(open.name) == std::string::npos ||
                command.find(open.directory) == std::string::npos)
                Broken("OPEN arguments", command);
        }
        OpenRequest request;
        std::string title;
        if (OpenRequestOfCommand(command, &request, &title)) {
            // The request holds fixed arrays, so the symbol must have its ending zero inside its
            // own array, however long the command was.
            if (request.sourceType < 0 || request.sourceType > 5 || !request.fileName[0] ||
                std::memchr(request.symbol, '\0', sizeof request.symbol) == nullptr)
                Broken("OPEN request", command);
        }
        ExportCommandArgs exp;
        if (ParseExportCommand(command, &exp)) {
            ++parsed;
            for (const std::string* part : {&exp.file, &exp.symbol, &exp.layout, &exp.from, &exp.to})
                if (!Trimmed(*part)) Broken("EXPORT arguments trimmed", command);
            if (UpperCase(exp.layout) != exp.layout) Broken("EXPORT layout in upper case", command);
            int day = 0;
            // An unreadable day is allowed here, so the result is not checked; the call just has
            // to cope with the text.
            ParseRangeDay(exp.from, 1, &day);
            ParseRangeDay(exp.to, 1, &day);
        }
    }
    return parsed > 0 || !commands.empty() ? 1 : 0;
}

// The seeds mix quotes, tabs, blanks around arguments, commas inside a directory, lower case, an
// unknown source name and an empty command.
std::vector<std::string> ServiceTextSeeds() {
    return {"[OPEN(CSV,/home/ann/data,ibm.csv)][TILEHORIZONTAL]", "[\"open\"(csv,\t/d , MSFT )]",
            "[OPEN(TT, /Data/a,b,c ,Corn.tt)][CASCADE]", "[EXPORT(/tmp/o.csv,IBM,$d7c,980107,19980115,Y)]",
            "[export(out,IBM,DC,,,n)][PLEASE CLOSE][PRINT][]", "[OPEN(XYZ,/d,A)][SHOW][MINIMIZE][MAXIMIZE][UPDATE]"};
}

// ---- NewData lines appended to a chart window ----

namespace {
WindowHandle g_newDataHost = nullptr;
}

void SetUpNewData(const std::string& scratch) {
    // Qt reads this when its application object is made, so it has to be set before the platform
    // starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    StartPlatform();
    // With a limit of 48 and 40 records in ND.CSV, eight accepted lines fill the chart and the
    // ninth pushes out the oldest record.
    WriteFile(scratch + "/VEXLAR.INI", "[Main]\nMaxData=48\nSupportFraction=1\n");
    ProfileFlushCache();
    // The options are read after the flush, so that they come from the file just written.
    GlobalOptions() = ReadMainOptions(SettingsFile());
    WriteFile(scratch + "/ND.CSV", DailyFile("DOHLCVI", 40));
    // A small chart with dates and closes alone, one of them written as a fraction, so lines with
    // few fields and fractions are tried too.
    WriteFile(scratch + "/NC.CSV", "DC\n1/5/98,10\n1/6/98,10 1/2\n1/7/98,11\n");
    std::string error;
    g_newDataHost = CreateHeadlessHost(320, 240, &error);
    if (!g_newDataHost) Broken("headless host", error);
}

// Byte 0 picks the chart; each further line is poked. A line is taken whole (one more
// record, the oldest going at the bound) or not at all, never out of date order.
int RunNewData(const std::string& input, const std::string& scratch) {
    const bool small = !input.empty() && (input[0] & 1);
    // Opened anew for each input and destroyed at the end, so that no input depends on the lines
    // of an earlier one.
    WindowHandle chart = OpenHeadlessChart(g_newDataHost, RequestFor(scratch, small ? "NC.CSV" : "ND.CSV"));
    if (!chart) Broken("the chart opens");
    const ChartData& c = *ChartDataOf(chart);
    // Taken once, before any line is added. A chart that already holds more records than the limit
    // keeps its own count as the bound.
    const int bound = std::max(c.count, GlobalOptions().maxData);
    int taken = 0;
    // Up to 64 lines, enough to carry the 40 records past the bound of 48.
    for (const std::string& line : Lines(input.empty() ? input : input.substr(1), 64)) {
        const int before = c.count;
        // Needs at least one record. The files have some, and the check at the end of each turn
        // makes sure the count does not fall below 1.
        const std::int32_t lastBefore = c.series[SerDate][static_cast<std::size_t>(before - 1)];
        const MsgResult r = messages::AppendRecordLine(chart, line.c_str());
        if (r == 0 && (c.count != before || c.series[SerDate][static_cast<std::size_t>(before - 1)] != lastBefore))
            Broken("a refused line changes nothing", line);
        if (r != 0) {
            ++taken;
            // Below the bound the count grows by one. At the bound it stays the same, as the
            // oldest record makes room.
            if (c.count != before + 1 && !(c.count == before && before == bound)) Broken("one line, one record", line);
            // An equal date is allowed, so two records of one day may follow each other. The dates
            // are compared through DateOrder and not as bare packed numbers.
            if (DateOrder(static_cast<PackedDate>(c.series[SerDate][static_cast<std::size_t>(c.count - 1)])) <
                DateOrder(static_cast<PackedDate>(lastBefore)))
                Broken("records in date order", line);
        }
        // The visible range must stay within the records after each line, also when the oldest one
        // was dropped.
        if (c.count < 1 || c.count > bound || c.firstVisible < 0 || c.lastVisible >= c.count ||
            c.firstVisible > c.lastVisible)
            Broken("count and visible range", line);
    }
    ProcessPendingMessages();
    // Painted once with the changed data, so that drawing the new records is tried before the
    // chart is destroyed.
    RenderWindow(chart);
    DestroyWnd(chart);
    ProcessPendingMessages();
    return taken > 0 ? 1 : 0;
}

// The length 1 is needed to keep a zero byte, since a literal by itself would end there. The lines
// include repeated and older dates, 29 February in a year without one, month 13 and empty fields.
std::vector<std::string> NewDataSeeds() {
    return {std::string("\0", 1) + "3/1/98,40,41,39,40.5,1200,340\n3/2/98,40.5,42,40,41,900,341\n3/2/98,41,41,41,41,1,1\n",
            std::string("\1", 1) + "1/8/98,11 3/4\n1/9/98,12\n\n1/2/98,9\n1/10/2200,1\n",
            std::string("\0", 1) + "2/29/98,1,2,0,1,1,1\n13/1/98,1,1,1,1,1,1\n3/5/98,,,,44,,\n"};
}

// ---- group files: the "Charts" section ----

// Byte 0 tells how the rest is used: odd, a group file read as a group opens it; even,
// the fields of one entry (separated by \x01) written into a group file and read back.
int RunGroupFile(const std::string& input, const std::string& scratch) {
    const std::string file = scratch + "/FZ.GRP";
    if (!input.empty() && (input[0] & 1)) {
        WriteFile(file, input.substr(1));
        ProfileFlushCache();
        const std::vector<std::string> values = GroupChartEntries(file);
        for (const std::string& value : values) {
            GroupChartSymbol(value);
            ChartListEntry entry;
            if (!ParseChartListEntry(value, &entry)) continue;
            // Reads, writes and reads again: the second entry must equal the first, though the
            // written text may differ from the value in the file.
            ChartListEntry again;
            if (entry.name.empty() || !ParseChartListEntry(FormatChartListEntry(entry), &again) || again != entry)
                Broken("an entry read is written back the same", value);
            GroupChartSection(entry);
        }
        std::vector<std::string> unopenable;
        const std::vector<ChartListEntry> charts = GroupChartsToOpen(file, &unopenable);
        // An entry that cannot be opened may be named or passed over, but none may be counted
        // twice, so the two lists together hold no more than the file does.
        if (charts.size() + unopenable.size() > values.size()) Broken("each entry opened or named once");
        for (const ChartListEntry& c : charts)
            if (c.name.empty()) Broken("a chart to open has a name");
        NextGroupChartNumber(file);
        return charts.empty() ? 0 : 1;
    }
    const std::string fields = input.empty() ? input : input.substr(1);
    ChartListEntry entry;
    // The first two separators cut the fields, and any further one belongs to the directory. With
    // no first separator b becomes npos as well, so one test covers both cases.
    const std::size_t a = fields.find('\x01'), b = a == std::string::npos ? a : fields.find('\x01', a + 1);
    if (b == std::string::npos) return 0;
    entry.name = fields.substr(0, a);
    entry.tag = fields.substr(a + 1, b - a - 1);
    entry.directory = fields.substr(b + 1);
    for (std::string* f : {&entry.name, &entry.tag, &entry.directory})
        if (f->find('\0') != std::string::npos) f->resize(f->find('\0'));  // no text holds one
    if (entry.name.empty()) return 0;
    const std::string value = FormatChartListEntry(entry);
    // A line break left in the value would cut the entry in two in the group file.
    if (value.find_first_of("\r\n") != std::string::npos) Broken("an entry is one line", value);
    ChartListEntry back;
    if (!ParseChartListEntry(value, &back) || back != entry) Broken("an entry reads back whole", value);
    // A settings value that is not UTF-8 is read as Windows text: only UTF-8 comes back as written.
    if (!IsUtf8(value)) return 1;
    // Emptied first, because entries left from an earlier input would be read along with this one,
    // and exactly one is expected below.
    WriteFile(file, "");
    ProfileFlushCache();
    if (!ProfileWriteText("Charts", "Chart1", value.c_str(), file)) Broken("the entry is written", value);
    // Without this flush the entry could be answered from memory and the file would not be tested.
    ProfileFlushCache();
    const std::vector<std::string> stored = GroupChartEntries(file);
    if (stored.size() != 1 || !ParseChartListEntry(stored[0], &back) || back != entry)
        Broken("an entry reads back from the group file", value);
    return 1;
}

std::vector<std::string> GroupFileSeeds() {
    return {"\1[Charts]\r\nChart1=IBM.CSV,CSV,/data\r\nChart2=\"a,b\",TT,/x,y\r\nChart3=MSFT,??,/d\r\n"
            "[IBM.CSV]\r\nHasReferenceRS=1\r\n",
            "\1[Charts]\nChart1=\" lead\",CSV,\"/a\\\"b\\nc\"\nChart2=x\nChart4=skipped,CSV,/d\n",
            std::string("\0", 1) + "Weizen M\xC3\xA4rz.csv\1CSV\1/home/ann/B\xC3\xB6rse, 2024",
            std::string("\0", 1) + " a,\"b\1T,T\1\\dir\r\nx "};
}

// ---- attachment keys ----

namespace {
// A text as a save keeps it: its line breaks are CR LF pairs; a lone CR or LF (only a
// damaged file holds one) becomes a blank, as in any settings value. A text of the one
// byte 1 reads back as none: the reader takes that value for a missing key.
std::string OneLineBreaks(std::string text) {
    // Asked before the loop, because this one-character text has a rule of its own.
    if (text == "\x01") return "";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The pair is tested first and stepped over whole; otherwise its CR would be taken for a
        // lone one. "a\rb\r\nc" becomes "a b\r\nc".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        else if (text[i] == '\r' || text[i] == '\n') text[i] = ' ';
    }
    return text;
}
}  // namespace

// A graph section read, written into a fresh file and read again gives the same drawings.
int RunAttachmentKeys(const std::string& input, const std::string& scratch) {
    const std::string file = scratch + "/AT.INI", copy = scratch + "/AT2.INI";
    WriteFile(file, input);
    // The copy starts empty, so that drawings left from an earlier input cannot be read back as
    // part of this one.
    WriteFile(copy, "");
    ProfileFlushCache();
    GraphSpec spec;
    ReadAttachmentKeys(spec, "0_Price", "S", file);
    // The keys are gathered and written in one go, and a failed write shows in the answer of the
    // commit.
    ProfileBeginBatch();
    WriteAttachmentKeys(spec, "0_Price", "S", copy);
    if (!ProfileCommitBatch()) Broken("the keys are written");
    ProfileFlushCache();
    GraphSpec again;
    ReadAttachmentKeys(again, "0_Price", "S", copy);
    if (again.attachments.size() != spec.attachments.size()) Broken("as many drawings read back");
    for (std::size_t i = 0; i < spec.attachments.size(); ++i) {
        std::uint8_t a[AttachmentRecordSize], b[AttachmentRecordSize];
        // The fixed-size record is what the keys hold, so the encoded bytes are compared and not
        // the fields. The text is kept under its own key and is compared apart, after the change
        // of line breaks a save makes.
        EncodeAttachment(spec.attachments[i], a);
        EncodeAttachment(again.attachments[i], b);
        if (std::memcmp(a, b, sizeof a) != 0) Broken("a drawing reads back", std::to_string(i));
        if (OneLineBreaks(spec.attachments[i].text) != again.attachments[i].text)
            Broken("a text reads back", spec.attachments[i].text + " / " + again.attachments[i].text);
    }
    return spec.attachments.empty() ? 0 : 1;
}

std::vector<std::string> AttachmentKeySeeds() {
    // Writes one drawing as the keys A, B and C, with bytes 0 to 63, 64 to 127 and the rest of its
    // record in hex. A text drawing gets one more key for its text.
    auto keys = [](int index, const Attachment& a) {
        std::uint8_t bytes[AttachmentRecordSize];
        EncodeAttachment(a, bytes);
        const std::string n = "0_PriceAttach" + std::to_string(index);
        std::string text = n + "A=" + BytesToHex(bytes, 64) + "\r\n" + n + "B=" + BytesToHex(bytes + 64, 64) + "\r\n" +
                           n + "C=" + BytesToHex(bytes + 128, AttachmentRecordSize - 128) + "\r\n";
        if (a.kind == AttachText) text += "0_PriceAttachText" + std::to_string(index) + "=" + TextToKey(a.text) + "\r\n";
        return text;
    };
    Attachment line;
    line.kind = 0;
    line.points[0] = {980105, 31.5, 10, 20, 0};
    line.points[1] = {980120, 33.25, 200, 40, 0};
    line.color = 4;
    line.penWidth = 2;
    Attachment text;
    text.kind = AttachText;
    text.points[0] = {980110, 32.0, 50, 60, 93000};
    text.font.height = -12;
    text.font.face = "Courier";
    text.text = "Top\r\n ~ 'quoted' \r\nBottom";
    Attachment whole = line;
    whole.kind = 3;
    std::uint8_t bytes[AttachmentRecordSize];
    EncodeAttachment(whole, bytes);
    // The first seed is whole. The second has a record under one key without a letter and a count
    // of 3 for two drawings; the third promises five and holds one.
    return {"[S]\r\n0_PriceAttachCount32=2\r\n" + keys(0, line) + keys(1, text),
            "[S]\r\n0_PriceAttachCount32=3\r\n0_PriceAttach0=" + BytesToHex(bytes, AttachmentRecordSize) + "\r\n" +
                keys(1, text),
            "[S]\r\n0_PriceAttachCount32=5\r\n" + keys(0, line)};
}

// ---- titled CSV files ----

// Byte 0 bit 0: day first. Then the title line, the first record and more records.
// A mapped file rebuilds every record into the fields of its layout, which the line
// parser then reads.
int RunTitledCsv(const std::string& input) {
    const bool dayFirst = !input.empty() && (input[0] & 1);
    const std::vector<std::string> lines = Lines(input.empty() ? input : input.substr(1), 40);
    // Both lines are cut at a zero byte, because the mapper takes C strings.
    const std::string title = lines.empty() ? std::string() : std::string(lines[0].c_str());
    IsTitleLine(title.c_str());
    const std::string first = lines.size() > 1 ? std::string(lines[1].c_str()) : std::string();
    TitledColumns map;
    // A text in return means the titles cannot be mapped, and the input ends there. The first
    // record is passed as null when there is none, which is not the same as an empty line.
    if (!MapTitles(title.c_str(), lines.size() > 1 ? first.c_str() : nullptr, dayFirst, &map).empty()) return 0;
    const std::size_t letters = std::strlen(map.layout);
    // A mapped layout has a date and a close column and begins with D7, so three characters are
    // the least it can have.
    if (map.date < 0 || map.close < 0 || letters < 3 || std::strncmp(map.layout, "D7", 2) != 0 ||
        std::memchr(map.layout, '\0', sizeof map.layout) == nullptr)
        Broken("a mapped layout", map.layout);
    ChartData c;
    std::snprintf(c.format, FormatSize, "%s", map.layout);
    // At most 40 lines are taken and the first is the title, so at most 39 records go into the 64
    // reserved.
    if (!ReserveRecords(c, 64, 0xFF)) Broken("reserve");
    for (SeriesRange& r : c.ranges) r = SeriesRange{RangeResetMax, RangeResetMin};
    const SeriesPointers locks = LockSeries(c);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string line(lines[i].c_str());
        // Far too small on purpose: the rebuilt record has to be cut, and must still end in a zero
        // inside the buffer.
        char small[8];
        RebuildTitledRecord(map, line.c_str(), small, sizeof small);
        if (std::memchr(small, '\0', sizeof small) == nullptr) Broken("a cut record ends in its buffer");
        char out[1024];
        RebuildTitledRecord(map, line.c_str(), out, sizeof out);
        const std::size_t length = std::strlen(out);
        // The fields are counted only when the buffer is not full, as a full one may hold a cut
        // record. The digit after D takes no field of its own, so D7OHLCV has seven characters and
        // six fields.
        if (length + 1 < sizeof out) {
            std::size_t fields = 1;
            for (const char* p = out; *p; ++p) fields += *p == ',';
            if (fields != letters - 1) Broken("one field per layout letter", std::string(map.layout) + ": " + out);
        }
        // Sets the line that the two readers handed to AppendRecord take their fields from, so it
        // has to come before each record, and the buffer must live until the record is appended.
        AsciiBeginLine(out, 0);
        AppendRecord(c, locks, AsciiLineReadDate, AsciiLineReadValue);
    }
    return 1;
}

// The seeds change the separator between comma, semicolon and tab, and bring decimal commas,
// day-first dates, a time in the date column and two date forms in one file.
std::vector<std::string> TitledCsvSeeds() {
    return {std::string("\0", 1) + "Date,Open,High,Low,Close,Volume\n2024-01-02,1.5,2,1,1.75,300\n2024-01-03,2,3,1,2.5,10\n",
            std::string("\1", 1) + "\"Date\";\"Open\";\"High\";\"Low\";\"Close\";\"Volume\"\n"
                                   "02.01.2024;1,5;2;1;1,75;300\n03.01.2024;2;3;1;2,5;1.000\n",
            std::string("\0", 1) + "time\topen\thigh\tlow\tclose\n1704182400\t1\t2\t0.5\t1.5\n1704268800\t1\t2\t1\t2\n",
            std::string("\0", 1) + "Date Time,Close,Open Interest\n01/02/2024 09:30:00,5,7\n01/02/2024 09:31,6,8\n",
            std::string("\1", 1) + "DATE,CLOSE\n20240102,10\n31/12/2023,9\n"};
}

// ---- export layouts ----

namespace {
// Loaded once by the setup; the runs read it and leave it as it is.
ChartData g_exportChart;
}

void SetUpExportLayout(const std::string& scratch) {
    WriteFile(scratch + "/EX.CSV", DailyFile("DOHLCVI", 24));
    WriteFile(scratch + "/VEXLAR.INI", "");
    ProfileFlushCache();
    // LoadChart is given no file name, so the request has to be in place before the call.
    CurrentOpenRequest() = RequestFor(scratch, "EX.CSV");
    if (!LoadChart(nullptr, g_exportChart, 100, PeriodDaily)) Broken("the export chart loads");
}

// The first line is the layout, the rest the symbol. A layout the checks pass writes
// one field per layout character (a date letter takes the form digit after it) on one
// line per record.
int RunExportLayout(const std::string& input, const std::string& scratch) {
    const std::size_t nl = input.find('\n');
    // Without a line feed the whole input is the layout and the symbol stays empty. The cut at a
    // zero byte also matters below, where strchr would match a zero with the end of its list.
    const std::string layout = UpperCase(std::string(input.substr(0, nl).c_str()));
    const std::string symbol = nl == std::string::npos ? std::string() : std::string(input.substr(nl + 1).c_str());
    const int check = CheckAsciiLayout(layout, g_exportChart.format, symbol);
    if (check != 0 && check != 39 && check != 41) Broken("a layout check answers 0, 39 or 41", layout);
    const std::string cut = ExportSymbol(symbol);
    // The shortened symbol must be the beginning of the given one.
    if (symbol.compare(0, cut.size(), cut) != 0) Broken("the symbol is cut, not changed", symbol);
    if (check != 0 || layout.size() > static_cast<std::size_t>(MaxExportLayout)) return 0;
    // D3OHLCVI has eight characters but seven fields, because the digit belongs to the date. $D7C
    // has three.
    std::size_t expected = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        ++expected;
        if (std::strchr("DWMQY", layout[i]) && i + 1 < layout.size() && layout[i + 1] >= '0' && layout[i + 1] <= '9') ++i;
    }
    // A comma in the symbol would be counted as a field boundary, so such lines are left out of
    // the count.
    const bool countable = cut.find(',') == std::string::npos;
    for (int r = 0; r < g_exportChart.count; ++r) {
        const std::string line = ExportLine(g_exportChart, r, layout, cut);
        if (line.find_first_of("\r\n") != std::string::npos) Broken("a record is one line", layout);
        std::size_t fields = 1;
        for (char ch : line) fields += ch == ',';
        // This is a lower limit, so more commas than the layout asks for are accepted.
        if (countable && fields < expected) Broken("a field per layout character", layout + ": " + line);
    }
    ExportRequest request;
    request.fileName = scratch + "/EX.OUT";
    request.symbol = symbol;
    request.layout = layout;
    // The symbol's first byte also decides on the header line, so inputs reach both forms: "IBM"
    // begins with an odd code and gets one, "x" does not.
    request.header = !symbol.empty() && (symbol[0] & 1);
    request.quiet = true;
    // The range runs from the first record's day to the last one's, so all records lie inside and
    // the number written must equal the count.
    request.firstDay = RecordDayNumber(static_cast<PackedDate>(g_exportChart.series[SerDate][0]));
    request.lastDay = RecordDayNumber(static_cast<PackedDate>(g_exportChart.series[SerDate][g_exportChart.count - 1]));
    const int written = ExportChart(nullptr, g_exportChart, request);
    if (written != g_exportChart.count) Broken("every record of the range is written", layout);
    // Opened as binary, so that the line feeds are counted just as they were written.
    FILE* f = std::fopen(request.fileName.c_str(), "rb");
    if (!f) Broken("the export exists");
    int lines = 0;
    for (int ch; (ch = std::fgetc(f)) != EOF;) lines += ch == '\n';
    std::fclose(f);
    if (lines != written + (request.header ? 1 : 0)) Broken("one line per record", layout);
    return 1;
}

// The last literal is split after \xBC because the letters that follow are hex digits and would be
// read as part of the escape.
std::vector<std::string> ExportLayoutSeeds() {
    return {"DOHLCV\nIBM", "$D7C\nIBM", "$CD\nAVERYLONGSYMBOLNAMEOF20", "D3OHLCVI\n", "D1CD2VV\nx",
            "c$\n\xC3\xA4\xC3\xB6\xC3\xBC" "abcdefghijklmnopq"};
}

}  // namespace format_fuzz
