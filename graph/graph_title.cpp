// The plot window's part of a graph title and the value text of a readout.
#include <cstring>
#include <string>

#include "chart/chart_data.h"
#include "graph/graph_request.h"
#include "graph/graph_spec.h"

namespace {

// The slot decides before the kind, so slots 3 and 4 ignore their kind; an unknown kind in the
// other slots reads as exponential.
const char* OverlayWord(int slot, int kind) {
    if (slot == ChannelSlot) return " Channel";
    if (slot == BollingerSlot) return " Bollinger";
    if (kind == AverageSimple) return " sma  ";
    if (kind == AverageWeighted) return " wma  ";
    return " ema  ";
}

void CopyOut(const std::string& text, char* out, int size) {
    if (!out || size <= 0) return;
    std::size_t n = text.size() < static_cast<std::size_t>(size - 1) ? text.size() : static_cast<std::size_t>(size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

void LastValueText(GraphRequest& request, std::int32_t record, char* out, int size) {
    if (!out || size <= 0) return;
    out[0] = '\0';
    char readout[ReadoutSize] = {};
    // Works on a copy, so the caller's request keeps its own code, index, result and reply.
    GraphRequest ask = request;
    ask.request = ReqReadout;
    ask.index = record;
    ask.result = readout;
    DispatchGraphRequest(ask);
    readout[ReadoutSize - 1] = '\0';
    // A readout of "Close", a tab and " 12.50 " leaves "12.50".
    const char* tab = std::strrchr(readout, '\t');
    if (!tab) return;
    std::string value(tab + 1);
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos) return;
    value = value.substr(first, value.find_last_not_of(' ') - first + 1);
    CopyOut(value, out, size);
}

void AppendTitleSuffix(GraphRequest& request, char* title, int size) {
    if (!title || size <= 0 || !request.spec) return;
    // The title is read as a C string next, so an end within the buffer is ensured first.
    title[size - 1] = '\0';
    std::string text(title);
    const GraphSpec& spec = *request.spec;
    bool first = true;
    for (int slot = 0; slot < AverageSlots; ++slot) {
        const AverageSpec& avg = spec.averages[slot];
        if (avg.days == 0) continue;
        // The colon comes once, and not at all when no slot is on. "RSI" with 10 simple and 20
        // exponential becomes "RSI: 10 sma  20 ema  ".
        if (first) text += ": ";
        first = false;
        text += std::to_string(avg.days);
        text += OverlayWord(slot, avg.kind);
    }
    char value[ValueTextSize] = {};
    // Without records the value stays empty and the title ends in " []".
    if (request.data && request.data->count > 0) LastValueText(request, request.data->lastVisible, value, sizeof value);
    text += " [";
    text += value;
    text += "]";
    // Text that does not fit is cut at the end, so the bracketed value is lost first.
    CopyOut(text, title, size);
}
