/*
 * Converts dates and times between text, packed dates, calendar fields and day numbers, and
 * Microsoft Binary Format numbers to float. A one-character form picks the date layout: parsing
 * looks it up in RuleFor, while FormatDate has its own switch, which must keep the same field
 * order and widths. Form '9' is a plain day number and goes through DateFromDayNumber or DayNumber
 * instead. The display form sits in one variable, filled on first use or set by the caller.
 */
#include "chart/dates.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/number_text.h"
#include "platform/profile.h"

const char MonthNames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
const char WeekdayNames[] = "SatSunMonTueWedThuFri";

// Counts years from 1 March, so a leap day falls at the end of a year and the month lengths fit
// one formula. 1 January 2000 becomes month 10 of year 99: 1 + 36159 + 306 + 60 = 36526.
int DayNumber(int year, int month, int day) {
    // Years above 500 are full years; smaller ones already count from 1900, so 98 and 1998 give
    // the same number.
    if (year > 500) year -= 1900;
    if (month > 2) {
        month -= 3;
    } else {
        month += 9;
        year -= 1;
    }
    return day + (year * 1461) / 4 + (month * 153 + 2) / 5 + 60;
}

// Takes the full year, unlike CalendarDate's count from 1900, and applies the century rule: 29
// February is refused in 1900 and accepted in 2000.
bool IsCalendarDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Undoes DayNumber on the low 16 bits, whose top value 65535 is 4 June 2079. For 36526, n is
// 36466, y 99, r 307, m 10 and d 1; the March-based month 10 then turns into January of year 100.
CalendarDate DateFromDayNumber(int dayNumber) {
    int n = static_cast<std::uint16_t>(dayNumber);
    n -= 60;
    int y = (4 * n - 1) / 1461;
    int r = ((4 * n - 1) - 1461 * y + 4) / 4;
    int m = (5 * r - 3) / 153;
    int d = ((5 * r - 3) - 153 * m + 5) / 5;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        y += 1;
    }
    return CalendarDate{y, m, d};
}

int Weekday(int dayNumber) { return static_cast<std::uint16_t>(dayNumber) % 7; }

namespace {

// Reads a decimal integer the way the C scanner's "%d" / "%Nd" does: leading white
// space skipped, an optional sign, at most `width` characters (sign included; 0 means
// no limit). Values are held within the 32-bit range. False when no digit was read.
bool ScanInt(const char*& p, int width, int& value) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    const char* q = p;
    int left = width > 0 ? width : 1 << 30;
    bool negative = false;
    if ((*q == '+' || *q == '-') && left > 0) {
        negative = *q == '-';
        ++q;
        --left;
    }
    long long v = 0;
    const char* digits = q;
    while (left > 0 && *q >= '0' && *q <= '9') {
        // Stops adding digits once v has reached ten billion, which keeps it from overflowing, yet
        // still consumes them so that p ends after the whole number.
        if (v < 10000000000LL) v = v * 10 + (*q - '0');
        ++q;
        --left;
    }
    if (q == digits) return false;
    if (negative) v = -v;
    if (v > 2147483647LL) v = 2147483647LL;
    if (v < -2147483647LL - 1) v = -2147483647LL - 1;
    value = static_cast<int>(v);
    p = q;
    return true;
}

// Reads up to three integers with either "%d/%d/%d" (slashed) or fixed widths.
void ScanParts(const char* text, bool slashed, const int widths[3], int parts[3]) {
    const char* p = text;
    // Stops at the first part that can't be read and leaves the rest as the caller set them:
    // "12/5" fills two parts and the third stays 0.
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && slashed) {
            if (*p != '/') return;
            ++p;
        }
        if (!ScanInt(p, slashed ? 0 : widths[i], parts[i])) return;
    }
}

struct FormRule {
    bool slashed;
    int widths[3];
    // Position in the text of month, day and year.
    int monthAt, dayAt, yearAt;
};

FormRule RuleFor(char form) {
    switch (form) {
        case '1': return {false, {2, 2, 2}, 0, 1, 2};
        case '2': return {true, {0, 0, 0}, 1, 2, 0};
        case '3': return {false, {2, 2, 2}, 1, 2, 0};
        case '4': return {true, {0, 0, 0}, 1, 0, 2};
        case '5': return {false, {2, 2, 2}, 1, 0, 2};
        case '6': return {false, {2, 2, 4}, 0, 1, 2};
        case '7': return {false, {4, 2, 2}, 1, 2, 0};
        case '8': return {false, {2, 2, 4}, 1, 0, 2};
        default: return {true, {0, 0, 0}, 0, 1, 2};
    }
}

char g_displayForm = 0;  // chosen once at start-up; 0 until then

}  // namespace

PackedDate ParseDate(const char* text, char form) {
    if (!text) return 0;
    char buf[20];
    std::size_t n = 0;
    // Both '.' and '-' turn into '/', so a minus never reaches ScanInt as a sign; text past 19
    // characters is dropped.
    for (; n < sizeof buf - 1 && text[n]; ++n) buf[n] = (text[n] == '.' || text[n] == '-') ? '/' : text[n];
    buf[n] = '\0';
    if (n == 0) return 0;
    if (form == '9') {
        const char* p = buf;
        int dayNumber = 0;
        if (!ScanInt(p, 0, dayNumber)) return 0;
        CalendarDate d = DateFromDayNumber(dayNumber);
        return PackDate(d.year, d.month, d.day);
    }
    FormRule rule = RuleFor(form);
    int parts[3] = {0, 0, 0};
    ScanParts(buf, rule.slashed, rule.widths, parts);
    return PackDate(parts[rule.yearAt], parts[rule.monthAt], parts[rule.dayAt]);
}

bool ParsePlainDate(const char* text, std::size_t length, char form, PackedDate* date) {
    if (length == 0 || length > 15 || form == '9') return false;
    // As ScanParts over the text with '.' and '-' read as '/': slashed parts run to the
    // next separator, fixed ones by width, and the parts stop at the first without a digit
    // (fixed parts also at a separator); what follows is not read but must be plain.
    const FormRule rule = RuleFor(form);
    int parts[3] = {0, 0, 0};
    int part = 0, digits = 0, value = 0;
    for (const char* p = text; p < text + length; ++p) {
        const unsigned d = static_cast<unsigned char>(*p - '0');
        if (d < 10u) {
            // Part 3 means the parts are finished; the rest is only checked for plain characters.
            if (part == 3) continue;
            if (rule.slashed && digits == 9) return false;  // a longer part ScanInt holds within 32 bits
            value = value * 10 + static_cast<int>(d);
            ++digits;
            if (!rule.slashed && digits == rule.widths[part]) {
                parts[part++] = value;
                value = digits = 0;
            }
        } else if (*p == '/' || *p == '.' || *p == '-') {
            if (part == 3) continue;
            if (digits > 0) parts[part] = value;
            // Only a slashed part with digits leads to the next one; "98/01/05" in form '1' yields
            // 98 and then stops at the separator, as ScanParts does.
            part = rule.slashed && digits > 0 ? part + 1 : 3;
            value = digits = 0;
        } else {
            return false;
        }
    }
    if (part < 3 && digits > 0) parts[part] = value;
    *date = PackDate(parts[rule.yearAt], parts[rule.monthAt], parts[rule.dayAt]);
    return true;
}

const char* FormatDate(char* out, char form, PackedDate date) {
    // Text returned from here lasts only until the next call with a null out.
    static char shared[20];
    char* buf = out ? out : shared;
    const int y = DateYear(date), m = DateMonth(date), d = DateDay(date);
    // Three fields of the form's order and widths, with or without '/' between them
    // (the year is an int16, month and day below 256: 14 characters at most).
    auto fields = [buf](int a, int aw, int b, int bw, int c, int cw, bool slashes) {
        char* p = WritePaddedInteger(buf, a, aw);
        if (slashes) *p++ = '/';
        p = WritePaddedInteger(p, b, bw);
        if (slashes) *p++ = '/';
        p = WritePaddedInteger(p, c, cw);
        *p = '\0';
    };
    switch (form) {
        case '1': fields(m, 2, d, 2, y, 2, false); break;
        case '2': fields(y, 2, m, 2, d, 2, true); break;
        case '3': fields(y, 2, m, 2, d, 2, false); break;
        case '4': fields(d, 2, m, 2, y, 2, true); break;
        case '5': fields(d, 2, m, 2, y, 2, false); break;
        case '6': fields(m, 2, d, 2, y, 4, false); break;
        case '7': fields(y, 4, m, 2, d, 2, false); break;
        case '8': fields(d, 2, m, 2, y, 4, false); break;
        case '9': *WriteInteger(buf, static_cast<unsigned short>(DayNumber(y, m, d))) = '\0'; break;
        default: fields(m, 2, d, 2, y, 2, true); break;
    }
    return buf;
}

// Splits the number into decimal pairs: 93005 gives 9, 30 and 5, hence "09:30:05". The caller's
// buffer must hold 20 characters.
const char* FormatTime(char* out, std::int32_t hhmmss) {
    static char shared[20];
    char* buf = out ? out : shared;
    std::snprintf(buf, 20, "%02d:%02d:%02d", hhmmss / 10000 % 100, hhmmss / 100 % 100, hhmmss % 100);
    return buf;
}

std::string ShortTimeText(std::int32_t hhmmss) {
    char text[16];
    const int h = hhmmss / 10000 % 100, m = hhmmss / 100 % 100, s = hhmmss % 100;
    if (s) std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    else std::snprintf(text, sizeof text, "%02d:%02d", h, m);
    return text;
}

std::string CompactDateTimeText(char form, PackedDate date, std::int32_t hhmmss) {
    char text[24];
    const int first = form == '4' ? DateDay(date) : DateMonth(date), second = form == '4' ? DateMonth(date) : DateDay(date);
    std::snprintf(text, sizeof text, "%02d/%02d %02d:%02d", first, second, hhmmss / 10000 % 100, hhmmss / 100 % 100);
    return text;
}

float MbfToFloat(const unsigned char bytes[4]) {
    if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0) return 0.0f;
    // Puts back the leading mantissa bit that the format leaves out, 2^23 here, and masks off the
    // sign.
    double mantissa = bytes[0] + 256.0 * bytes[1] + 65536.0 * (bytes[2] & 127) + 8388608.0;
    // The 152 is the exponent bias of 129 plus the 23 bits by which mantissa is scaled: an
    // exponent byte of 129 with zero mantissa bytes gives 2^23 * 2^-23 = 1.
    double value = std::ldexp(mantissa, static_cast<int>(bytes[3]) - 152);
    if (bytes[2] & 128) value = -value;
    return static_cast<float>(value);
}

// Looks at the first character only: "dd/MM/yyyy" gives '4', while "M/d/yyyy", "yyyy-MM-dd", an
// empty or a null pattern give '0'.
char DisplayDateFormFromPattern(const char* shortDatePattern) {
    char first = shortDatePattern ? shortDatePattern[0] : '\0';
    return (first == 'd' || first == 'D') ? '4' : '0';
}

char DisplayDateForm() {
    if (!g_displayForm) g_displayForm = DisplayDateFormFromPattern(SystemShortDatePattern().c_str());
    return g_displayForm;
}

// Called before the first DisplayDateForm, this keeps the system from being asked; setting 0 makes
// the next call ask again.
void SetDisplayDateForm(char form) { g_displayForm = form; }
