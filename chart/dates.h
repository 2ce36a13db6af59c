// Date and number helpers shared by every part of the program.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "chart/chart_data.h"

// Day number in the 1900 spreadsheet date system (1 March 1900 is 61).
int DayNumber(int year, int month, int day);

struct CalendarDate {
    int year;  // counted from 1900: 98 for 1998, 100 for 2000
    int month;
    int day;
};
CalendarDate DateFromDayNumber(int dayNumber);

// True when the day exists in the Gregorian calendar (month 1-12, day within the month;
// 29 February in leap years only), for years 1 to 9999.
bool IsCalendarDate(int year, int month, int day);

// 0 Saturday, 1 Sunday, 2 Monday ... 6 Friday.
int Weekday(int dayNumber);

PackedDate ParseDate(const char* text, char form);
// ParseDate of a text of `length` characters (not terminated) made only of digits and
// the separators '/', '.' and '-', read in place; false for any other text, or one of
// more than 15 characters or of the day-number form, which ParseDate reads instead.
bool ParsePlainDate(const char* text, std::size_t length, char form, PackedDate* date);

// Writes the date into `out` (at least 20 characters) or, when out is null, into one
// shared buffer of the helper; returns the text.
const char* FormatDate(char* out, char form, PackedDate date);
const char* FormatTime(char* out, std::int32_t hhmmss);
// A record's time of day for display: "HH:MM", with ":SS" when the seconds are not 0.
std::string ShortTimeText(std::int32_t hhmmss);
// A record's date and time in little room (the status bar's date panel): month and day
// (day first for form '4') and "HH:MM", as "01/05 09:30".
std::string CompactDateTimeText(char form, PackedDate date, std::int32_t hhmmss);

// Microsoft Binary Format single precision: three mantissa bytes (least significant
// first, sign in bit 7 of the third), then the biased exponent.
float MbfToFloat(const unsigned char bytes[4]);

// Three letters per entry.
extern const char MonthNames[];    // "JanFeb...Dec"
extern const char WeekdayNames[];  // "SatSunMonTueWedThuFri"

// The date form used for every date shown to the user: '4' when the locale's short
// date format puts the day first, else '0'. Chosen once at start-up.
char DisplayDateForm();
void SetDisplayDateForm(char form);
char DisplayDateFormFromPattern(const char* shortDatePattern);
