// Records that arrive one at a time after a chart was loaded: the order and date
// rules they must meet, the bound on the records a chart keeps, and the copy of each
// that lets a reload put it back.
#pragma once
#include <cstdint>
#include <vector>

#include "chart/chart_data.h"

// A date as a number that orders like the date (year, month, day).
std::int64_t DateOrder(PackedDate date);

// Why a record just stored at count - 1 is not taken; Accepted when it is.
enum class ArrivalRefusal {
    Accepted,
    OlderThanLast,    // dated (and timed) before the chart's previous last record
    TooFarAhead,      // dated more than a year after `today`
};
// The date rules for the chart's last record: not before the one before it (the same
// date is taken, at an earlier time of day it is not), and not later than `today`
// plus one year (29 February counts on to 1 March).
ArrivalRefusal CheckArrival(const ChartData& chart, PackedDate today);

// Drops the `n` oldest records, moving the rest down in place, and brings the
// series ranges back to the records kept (a range is scanned again only when a
// dropped value stood at its edge). The visible range moves with its records.
void DropOldestRecords(ChartData& chart, std::int32_t n);

// The record stored at count - 1 takes the place of the one before it (a bar updated as
// it forms): the chart has one record less, and each range is that of the records kept
// (scanned again only when the replaced value stood at its edge).
void ReplaceLastRecord(ChartData& chart);

// One record as the chart stores it, by series (0 where the chart has no series).
struct ReceivedRecord {
    std::int32_t values[SeriesCount] = {};
};
ReceivedRecord RecordAt(const ChartData& chart, std::int32_t i);
// Appends the record's values to the chart's present series and widens the ranges of
// the series its format holds; false when there is no room (nothing changes then).
bool AppendReceived(ChartData& chart, const ReceivedRecord& record);

// Today's date on the local clock.
PackedDate LocalToday();
