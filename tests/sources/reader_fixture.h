// Shared by the reader tests: a scratch directory, and loading one security through
// the program's own pipeline with the message box captured.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "chart/data_reader.h"

// A directory under /tmp removed with its contents at the end of the test.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string MakeDir(const std::string& name) const;

private:
    std::string path_;
};

struct Loaded {
    int ok = 0;
    std::string message;  // the text of the message box shown, if any
    ChartData chart;
    std::vector<std::int32_t> Series(int index) const;  // the `count` stored values
};

// Loads `name` of `directory` as `LoadChart` does for a chart window asking for
// daily data, with MaxData `maxData`.
Loaded Load(int sourceType, const std::string& directory, const std::string& name, int maxData = 512);

// The reader's records as the pipeline would call it, field by field, without the
// pipeline's clean-up: one text line per record ("1998-01-15 12.5 ..."). For reading
// the values a reader delivers before they are scaled.
struct RawRead {
    int opened = 0;
    std::int32_t count = 0;
    std::string layout;
    std::int32_t period = -1;
    std::vector<std::vector<double>> values;  // per record: one value per layout letter (dates as YYYYMMDD)
};
RawRead ReadRaw(int sourceType, const std::string& directory, const std::string& name);

// Bytes written out by hand.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

inline std::int32_t Ymd(PackedDate d) { return DateYear(d) * 10000 + DateMonth(d) * 100 + DateDay(d); }
