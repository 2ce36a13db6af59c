#include "output/service_items.h"

#include <cstring>

#include "chart/chart_data.h"
#include "chart/text.h"
#include "output/service_follow_ups.h"
#include "output/service_text.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

namespace {

bool IsRequest(const ItemCall& call) { return call.transaction->type == DdeTransactionType::Request; }

// Setting accepted is what marks the data as an answer; without it the request counts as refused.
void Answer(DdeReply& reply, std::string data) {
    reply.accepted = true;
    reply.data = std::move(data);
}

void Topics(const ItemCall& call, DdeReply& reply) {
    if (!IsRequest(call)) return;
    std::vector<std::string> names{"System"};
    for (WindowHandle chart : call.charts) names.push_back(ChartSymbolOf(chart));
    Answer(reply, ServiceList(names, call.transaction->format));
}

// Declared ahead because the tables name this handler while its body reads the tables.
void ItemList(const ItemCall& call, DdeReply& reply);

void Formats(const ItemCall& call, DdeReply& reply) {
    if (IsRequest(call)) Answer(reply, ServiceList({"TEXT", "CSV"}, call.transaction->format));
}

void Status(const ItemCall& call, DdeReply& reply) {
    if (!IsRequest(call)) return;
    std::string status = FollowUpsPending() || messages::IsBusy(call.target) ? "Busy" : "Ready";
    status.resize(6, '\0');
    Answer(reply, status);
}

void FieldDef(const ItemCall& call, DdeReply& reply) {
    if (!IsRequest(call)) return;
    char format[FormatSize + 1] = {};
    messages::GetFormat(call.target, format);
    format[FormatSize - 1] = '\0';
    Answer(reply, std::string(format, FormatSize));
}

void DateRange(const ItemCall& call, DdeReply& reply) {
    if (!IsRequest(call)) return;
    char range[64] = {};
    messages::GetDateRange(call.target, range);
    range[sizeof range - 1] = '\0';
    Answer(reply, std::string(range) + '\0');
}

// The poked record line (text up to a terminating zero), or false when it is none.
bool PokedLine(const ItemCall& call, std::string& line) {
    const DdeTransaction& t = *call.transaction;
    if (t.type != DdeTransactionType::Poke) return false;
    line = t.data.c_str();
    return line.size() <= MaxServiceText;
}

void NewData(const ItemCall& call, DdeReply& reply) {
    std::string line;
    if (PokedLine(call, line) && messages::AppendRecordLine(call.target, line.c_str()))
        reply.answer = DdeAnswer::Acknowledged;
}

// The current bar as it forms: a record of the last one's date replaces it.
void UpdateData(const ItemCall& call, DdeReply& reply) {
    std::string line;
    if (PokedLine(call, line) && messages::UpdateRecordLine(call.target, line.c_str()))
        reply.answer = DdeAnswer::Acknowledged;
}

constexpr ServiceItem SystemItems[] = {
    {"Topics", Topics}, {"SysItems", ItemList}, {"Formats", Formats}, {"Status", Status}};
constexpr ServiceItem ChartItems[] = {{"TopicItemList", ItemList}, {"Status", Status},
                                      {"FieldDef", FieldDef},      {"DateRange", DateRange},
                                      {"NewData", NewData},        {"UpdateData", UpdateData}};

template <std::size_t N>
std::vector<ServiceItem> Items(const ServiceItem (&table)[N]) {
    return std::vector<ServiceItem>(table, table + N);
}

// The vectors are static, so the pointers FindServiceItem returns into them stay valid until the
// program ends.
const std::vector<ServiceItem>& ItemsOf(bool systemTopic) {
    static const std::vector<ServiceItem> system = Items(SystemItems), chart = Items(ChartItems);
    return systemTopic ? system : chart;
}

void ItemList(const ItemCall& call, DdeReply& reply) {
    if (!IsRequest(call)) return;
    // "SysItems" exists only on "System", "TopicItemList" only on chart topics.
    std::vector<std::string> names;
    // The item name alone tells which table to list, since each of the two names stands in one
    // table only.
    for (const ServiceItem& i : ItemsOf(UpperCase(call.transaction->item) == "SYSITEMS")) names.push_back(i.name);
    Answer(reply, ServiceList(names, call.transaction->format));
}

}  // namespace

const ServiceItem* FindServiceItem(bool systemTopic, const std::string& name) {
    const std::string wanted = UpperCase(name);
    for (const ServiceItem& i : ItemsOf(systemTopic))
        if (UpperCase(i.name) == wanted) return &i;
    return nullptr;
}

std::string ServiceList(const std::vector<std::string>& names, DdeFormat format) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Any format other than CSV gives tabs. TEXT and CSV listed as CSV become "TEXT,CSV" plus
        // a zero, nine bytes; an empty list becomes a single zero.
        if (i > 0) out += format == DdeFormatCsv ? ',' : '\t';
        out += names[i];
    }
    out += '\0';
    return out;
}

std::string ChartSymbolOf(WindowHandle chart) {
    char symbol[SymbolSize + 1] = {};
    messages::GetSymbol(chart, symbol);

    symbol[SymbolSize] = '\0';
    return symbol;
}
