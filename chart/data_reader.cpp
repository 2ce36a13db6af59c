// The loading pipeline: one data source into the series of a chart.
#include "chart/data_reader.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "vocabulary/strings.h"
#include "chart/dates.h"
#include "chart/text.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/program_dir.h"

namespace {

struct SourceCode {
    int type;
    const char* code;
};
constexpr SourceCode kSourceCodes[] = {{SourceAscii, "CSV"},     {SourceMetaStock, "MS"}, {SourceCsi, "CSI"},
                                       {SourceTechTools, "TT"},  {SourceTc2000, "TC2000"}, {SourceEms, "EMS"}};

LoadDisplayHooks& Hooks() {
    static LoadDisplayHooks hooks;
    return hooks;
}

// Shows the wait cursor for one load and restores the previous one on every way out.
class WaitForLoad {
public:
    WaitForLoad() {
        if (Hooks().showWaitCursor) previous_ = Hooks().showWaitCursor(), shown_ = true;
    }
    ~WaitForLoad() {
        if (shown_ && Hooks().restoreCursor) Hooks().restoreCursor(previous_);
    }
    WaitForLoad(const WaitForLoad&) = delete;
    WaitForLoad& operator=(const WaitForLoad&) = delete;

private:
    int previous_ = 0;
    bool shown_ = false;
};

bool IsDateLetter(char c) {
    switch (c) {
        case 'D': case 'd': case 'W': case 'w': case 'M': case 'm': case 'Q': case 'q': case 'Y': case 'y': return true;
        default: return false;
    }
}

void BlankFirst(char* format, char letter) {
    if (char* p = std::strchr(format, letter)) *p = ' ';
}

void RemoveBlanks(char* format) {
    char* out = format;
    for (const char* p = format; *p; ++p)
        if (*p != ' ') *out++ = *p;
    *out = '\0';
}

// The letters of the stored series: where each is kept, the range it widens, its bit in
// the reservation mask, and whether it is a price (scaled by 1000).
struct SeriesLetter {
    char letter;
    int series;
    int range;
    unsigned mask;
    bool price;
};
constexpr SeriesLetter kSeriesLetters[] = {
    {'T', SerTime, -1, MaskTime, false},       {'V', SerVolume, RngVolume, MaskVolume, false},
    {'O', SerOpen, RngOpen, MaskOpen, true},   {'H', SerHigh, RngHigh, MaskHigh, true},
    {'L', SerLow, RngLow, MaskLow, true},      {'C', SerClose, RngClose, MaskClose, true},
    {'I', SerOpenInterest, RngOpenInterest, MaskOpenInterest, false},
};

// The series of a format letter in either case; nullptr for X, $ and other columns.
const SeriesLetter* SeriesOfLetter(char c) {
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    for (const SeriesLetter& s : kSeriesLetters)
        if (s.letter == upper) return &s;
    return nullptr;
}

unsigned MaskOf(const char* format) {
    unsigned mask = 0;
    for (const char* p = format; *p; ++p) {
        if (IsDateLetter(*p)) mask |= MaskDate;
        else if (const SeriesLetter* s = SeriesOfLetter(*p)) mask |= s->mask;
    }
    return mask;
}

int CloseLetters(const char* format) {
    int n = 0;
    for (int i = 0; i < FormatSize && format[i]; ++i) n += format[i] == 'C' || format[i] == 'c';
    return n;
}

void Store(ChartData& chart, std::int32_t* series, int range, std::int32_t value) {
    if (!series) return;
    series[chart.count] = value;
    if (range < 0 || value == 0) return;
    SeriesRange& r = chart.ranges[range];
    if (value < r.minimum) r.minimum = value;
    if (value > r.maximum) r.maximum = value;
}

}  // namespace

const char* SourceTypeCode(int sourceType) {
    for (const SourceCode& s : kSourceCodes)
        if (s.type == sourceType) return s.code;
    return "??";
}

int SourceTypeFromCode(const char* code) {
    if (!code) return -1;
    for (const SourceCode& s : kSourceCodes) {
        const char* a = s.code;
        const char* b = code;
        while (*a && *b && (*a == *b || (*b >= 'a' && *b <= 'z' && *b - 'a' + 'A' == *a))) ++a, ++b;
        if (!*a && !*b) return s.type;
    }
    return -1;
}

OpenRequest& CurrentOpenRequest() {
    static OpenRequest request;
    return request;
}

void SetLoadDisplayHooks(const LoadDisplayHooks& hooks) { Hooks() = hooks; }

namespace {

// What the reader of the load in progress and the caller of the loads tell the load's
// messages: one record, since only one chart loads at a time.
struct LoadReport {
    std::string failureText;    // set by the reader, cleared when shown
    std::string errorSubject;   // the file the messages of the loads in progress are about
    std::int32_t readerLine = 0;  // of the record the reader read last; 0 when it does not say
    bool quiet = false;           // messages are kept, not shown
    std::string kept;             // the last message kept while quiet
};

LoadReport& Report() {
    static LoadReport report;
    return report;
}

}  // namespace

// The owner of a load's message boxes: the chart window's parent, when there is one.
static WindowHandle MessageOwner(WindowHandle chartWindow) {
    return Hooks().parentWindow && chartWindow ? Hooks().parentWindow(chartWindow) : nullptr;
}

void ReportLoadError(WindowHandle chartWindow, int stringNumber) {
    const WindowHandle owner = MessageOwner(chartWindow);
    std::string text;
    text.swap(Report().failureText);
    if (text.empty()) text = StringText(stringNumber);
    if (!Report().errorSubject.empty()) text += "\n" + Report().errorSubject;
    if (Report().quiet) {
        Report().kept = text;
        return;
    }
    ShowMessageBox(owner, text.c_str(), "Error", MbOk | MbIconError);
}

void SetLoadErrorSubject(const std::string& path) { Report().errorSubject = path; }

QuietLoadErrors::QuietLoadErrors() : was_(Report().quiet) {
    Report().quiet = true;
    Report().kept.clear();
}

QuietLoadErrors::~QuietLoadErrors() { Report().quiet = was_; }

std::string QuietLoadErrors::Message() const { return Report().kept; }

void SetReaderFailureText(const std::string& text) { Report().failureText = text; }

RecordPlan PlanRecord(const ChartData& chart, const SeriesPointers& series) {
    RecordPlan plan;
    const char* f = chart.format;
    for (int i = 0; i < FormatSize && f[i]; ++i) {
        const char c = f[i];
        RecordPlan::Field& field = plan.fields[plan.count++];
        field = RecordPlan::Field{c, false, false, nullptr, -1};  // X, $ and others: read, not kept
        if (IsDateLetter(c)) {
            if (i + 1 < FormatSize && f[i + 1] >= '0' && f[i + 1] <= '9') field.letter = f[++i];
            field.date = true;
            field.series = series[SerDate];
            continue;
        }
        if (const SeriesLetter* kept = SeriesOfLetter(c)) {
            field.series = series[kept->series];
            field.range = kept->range;
            field.price = kept->price;
        }
    }
    return plan;
}

bool AppendRecord(ChartData& chart, const SeriesPointers& series, ReadDateFn readDate, ReadValueFn readValue) {
    return AppendRecord(chart, PlanRecord(chart, series), readDate, readValue);
}

bool AppendRecord(ChartData& chart, const RecordPlan& plan, ReadDateFn readDate, ReadValueFn readValue) {
    // The reservation bounds every store: a record beyond it is not taken.
    if (chart.count < 0 || chart.count >= static_cast<int>(chart.capacity)) return false;
    // The whole record is read before anything is stored: one with an impossible date
    // leaves neither values nor ranges behind.
    std::int32_t values[FormatSize];
    bool calendarDate = true;
    for (int k = 0; k < plan.count; ++k) {
        const RecordPlan::Field& field = plan.fields[k];
        if (field.date) {
            const PackedDate d = readDate(field.letter);
            int year = DateYear(d);
            if (year < 1000) year += year < 20 ? 2000 : 1900;
            if (!IsCalendarDate(year, DateMonth(d), DateDay(d))) calendarDate = false;
            values[k] = static_cast<std::int32_t>(PackDate(year, DateMonth(d), DateDay(d)));
        } else {
            const double v = readValue(field.letter);
            values[k] = TruncateValue(field.price ? v * 1000.0 : v);
        }
    }
    if (!calendarDate) return false;
    for (int k = 0; k < plan.count; ++k) Store(chart, plan.fields[k].series, plan.fields[k].range, values[k]);
    ++chart.count;
    return true;
}

void SetReaderLineNumber(std::int32_t line) { Report().readerLine = line; }

// Tells once, after the first load of a chart, how many records were left out for
// their dates (on stderr where no message box is installed).
static void ReportLeftOutRecords(WindowHandle chartWindow, const char* fileName, std::int32_t count,
                                 std::int32_t firstLine) {
    char text[PathSize + 200];
    std::snprintf(text, sizeof text,
                  "%d record%s of %s %s no calendar date and %s left out; the first is on line %d.", count,
                  count == 1 ? "" : "s", fileName, count == 1 ? "has" : "have", count == 1 ? "was" : "were",
                  firstLine);
    const WindowHandle owner = MessageOwner(chartWindow);
    ShowMessageBox(owner, text, "Vexlar Charts", MbOk | MbIconWarning);
}

int LoadChartWith(const SourceReaders& readers, WindowHandle chartWindow, ChartData& chart, int maxRecords, int period) {
    WaitForLoad wait;
    // A reload of a chart (a period switch) says nothing again of records left out.
    const bool firstLoad = chart.count == 0;
    Report().failureText.clear();
    const OpenRequest& req = CurrentOpenRequest();
    chart.window = chartWindow;
    chart.options = GlobalOptions();
    chart.sourceType = req.sourceType;
    CopyText(chart.directory, DirectorySize, req.directory);
    CopyText(chart.fileName, PathSize, req.fileName);
    CopyText(chart.symbol, SymbolSize, req.symbol);

    char description[128] = {};
    if (chart.sourceType == SourceAscii)
        ProfileReadText("ASCII Names", chart.symbol, "", description, sizeof description, SettingsFile());
    else if (chart.sourceType == SourceTechTools || chart.sourceType == SourceTc2000)
        if (readers.describe) readers.describe(chart.sourceType, chart.directory, chart.symbol, description, sizeof description);
    CopyText(chart.description, DescriptionSize, description[0] ? description : chart.symbol);

    const DataReader* reader = readers.readerFor ? readers.readerFor(chart.sourceType) : nullptr;
    if (!reader) {
        // A source without a reader ("EMS" or an unknown code) cannot be opened.
        ReportLoadError(chartWindow, 37);
        return 0;
    }
    int failure = 0;
    std::int32_t available = 0;
    char format[FormatSize] = {};
    std::int32_t sourcePeriod = 0;
    if (!reader->Open()) {
        failure = 37;
    } else if ((available = reader->CountRecords(&chart.dataExtent)) <= 1) {
        failure = 26;
    } else if (!reader->ReadLayout(format, &sourcePeriod) || CloseLetters(format) > 1) {
        // A second close column would store closes that contradict the close range.
        failure = 27;
    }
    if (failure) {
        reader->Close();
        ReportLoadError(chartWindow, failure);
        return 0;
    }
    format[FormatSize - 1] = '\0';
    std::memcpy(chart.format, format, FormatSize);
    std::memcpy(chart.sourceFormat, format, FormatSize);
    chart.period = sourcePeriod;
    chart.sourcePeriod = static_cast<std::int16_t>(sourcePeriod);

    // The capacity is 16-bit: a load never asks for more than it can hold.
    if (maxRecords > 0xFFF0) maxRecords = 0xFFF0;
    if (maxRecords < 0) maxRecords = 0;
    chart.requested = available < maxRecords ? available : maxRecords;
    chart.available = available;

    ReleaseSeries(chart);
    if (!ReserveRecords(chart, static_cast<std::uint16_t>(chart.requested), MaskOf(chart.format))) {
        UnlockSeries(chart);
        ReleaseSeries(chart);
        reader->Close();
        ReportLoadError(chartWindow, 30);
        return 0;
    }
    SeriesPointers series = LockSeries(chart);
    for (SeriesRange& r : chart.ranges) r = SeriesRange{RangeResetMax, RangeResetMin};
    chart.count = 0;

    const RecordPlan plan = PlanRecord(chart, series);
    const std::int32_t firstKept = available - maxRecords;
    std::int32_t leftOut = 0, firstLeftOutLine = 0;
    // The records before the last maxRecords are passed over; a reader that can skip them
    // does so without finding each one.
    std::int32_t i = firstKept > 0 && reader->SkipRecords ? reader->SkipRecords(firstKept) : 0;
    for (; i < available; ++i) {
        Report().readerLine = 0;
        if (!reader->NextRecord() || i < firstKept) continue;
        const bool room = chart.count < static_cast<int>(chart.capacity);
        if (!AppendRecord(chart, plan, reader->ReadDate, reader->ReadValue) && room && leftOut++ == 0)
            firstLeftOutLine = Report().readerLine ? Report().readerLine : i + 1;
    }
    reader->Close();

    chart.firstVisible = chart.count;
    chart.lastVisible = 0;

    // A constant volume or open interest counts as absent.
    for (int r : {RngVolume, RngOpenInterest})
        if (chart.ranges[r].maximum == chart.ranges[r].minimum) chart.ranges[r] = SeriesRange{0, 0};
    const struct {
        int range;
        char letter;
    } dropped[] = {{RngVolume, 'V'}, {RngOpen, 'O'}, {RngHigh, 'H'},
                   {RngLow, 'L'},    {RngClose, 'C'}, {RngOpenInterest, 'I'}};
    for (const auto& d : dropped) {
        const SeriesRange& r = chart.ranges[d.range];
        if ((r.maximum == 0 && r.minimum == 0) || r.maximum == RangeResetMax) BlankFirst(chart.format, d.letter);
    }
    // Open, high and low that only repeat the close make the data close-only.
    const SeriesRange& close = chart.ranges[RngClose];
    bool anyOhl = false, allRepeatClose = true;
    for (const auto& d : {std::pair{RngOpen, 'O'}, std::pair{RngHigh, 'H'}, std::pair{RngLow, 'L'}}) {
        if (!std::strchr(chart.format, d.second)) continue;
        anyOhl = true;
        const SeriesRange& r = chart.ranges[d.first];
        if (r.maximum != close.maximum || r.minimum != close.minimum) allRepeatClose = false;
    }
    if (anyOhl && allRepeatClose)
        for (char c : {'O', 'H', 'L'}) BlankFirst(chart.format, c);
    RemoveBlanks(chart.format);

    if (!std::strchr(chart.format, 'C')) {
        // No close: the records are of no use and are not kept half-validated.
        UnlockSeries(chart);
        ReleaseSeries(chart);
        ReportLoadError(chartWindow, 38);
        return 0;
    }
    if (chart.count == 0) {
        // Nothing kept (MaxData 0, or no line read): a chart needs records and their series.
        ReleaseSeries(chart);
        ReportLoadError(chartWindow, 26);
        return 0;
    }
    UnlockSeries(chart);
    if (leftOut && firstLoad) ReportLeftOutRecords(chartWindow, req.fileName, leftOut, firstLeftOutLine);
    if (chart.sourcePeriod == PeriodDaily && period != PeriodDaily && period != PeriodIntraday) {
        CompressPeriods(chartWindow, chart, period);
        if (chart.count == 0) {
            // Every period held a single record: nothing is left to show.
            ReleaseSeries(chart);
            ReportLoadError(chartWindow, 26);
            return 0;
        }
    }
    return 1;
}

namespace {

// 20000 as "20,000".
std::string WithThousands(std::int32_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string LeftOutRecordsNote(const ChartData& chart) {
    if (chart.requested <= 0 || chart.available <= chart.requested) return "";
    return "Showing the last " + WithThousands(chart.requested) + " of " + WithThousands(chart.available) +
           " records: Options > File Import > Data Units";
}
