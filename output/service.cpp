#include "output/service.h"

#include <string>
#include <vector>

#include "chart/text.h"
#include "output/service_follow_ups.h"
#include "output/service_items.h"
#include "output/service_text.h"
#include "platform/mdi.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "vocabulary/messages.h"
#include "vocabulary/strings.h"

namespace {

constexpr const char* ServiceName = "Vexlar";
constexpr std::size_t MaxTopic = 31;
constexpr int MaxWildcardCharts = 62;

// The one running service of the program.
struct ServiceState {
    DdeService* service = nullptr;
    WindowHandle frame = nullptr;
    int connections = 0;  // counted, nothing more
};
ServiceState& State() {
    static ServiceState state;
    return state;
}

std::vector<WindowHandle> ChartsOf(WindowHandle frame) {
    WindowHandle client = frame ? MdiClientOf(frame) : nullptr;
    return client ? MdiChildren(client) : std::vector<WindowHandle>{};
}

// The window serving a topic: the frame for "System", else the first chart whose
// symbol is the topic in upper case; nullptr for an unknown topic.
WindowHandle TopicTarget(WindowHandle frame, const std::vector<WindowHandle>& charts, const std::string& topic,
                         bool* system) {
    // "System" is tested before the charts, so a chart with that symbol cannot be reached by
    // topic. Of two charts with the same symbol, the earlier in child order answers.
    const std::string wanted = UpperCase(topic);
    *system = wanted == "SYSTEM";
    if (*system) return frame;
    if (wanted.empty() || wanted.size() > MaxTopic) return nullptr;
    for (WindowHandle chart : charts)
        if (UpperCase(ChartSymbolOf(chart)) == wanted) return chart;
    return nullptr;
}

void WildConnect(const std::vector<WindowHandle>& charts, const DdeTransaction& t, DdeReply& reply) {
    // Leaving the list of pairs empty refuses the connection; an empty service name matches.
    if (!t.service.empty() && UpperCase(t.service) != UpperCase(ServiceName)) return;
    const std::string wanted = UpperCase(t.topic);
    // With an empty topic and charts AAA and BBB the pairs are System, AAA, BBB and the closing
    // empty pair; with topic "bbb" they are BBB and the closing pair.
    if (wanted.empty() || wanted == "SYSTEM") reply.pairs.push_back({ServiceName, "System"});
    int offered = 0;
    for (WindowHandle chart : charts) {
        if (offered == MaxWildcardCharts) break;
        const std::string symbol = ChartSymbolOf(chart);
        if (wanted.empty() || UpperCase(symbol) == wanted) {
            reply.pairs.push_back({ServiceName, symbol});
            ++offered;
        }
    }
    reply.pairs.push_back({"", ""});
}

DdeAnswer Execute(WindowHandle target, const std::string& data) {
    const std::string text(data.c_str());  // text up to a terminating zero
    if (text.size() > MaxServiceText) return DdeAnswer::NotProcessed;
    // A box or prompt left by an earlier call is still waiting for the user.
    if (FollowUpsPending() || messages::IsBusy(target)) return DdeAnswer::Busy;
    bool ran = false;
    MsgResult last = 0;
    for (const std::string& command : SplitExecuteText(text)) {
        if (!IsWnd(target)) break;
        ran = true;
        last = messages::ExecuteCommand(target, command.c_str());

        if (last == 0) break;
    }
    return ran && last != 0 ? DdeAnswer::Acknowledged : DdeAnswer::NotProcessed;
}

void Callback(const DdeTransaction& t, DdeReply& reply, void* context) {
    ServeTransaction(static_cast<ServiceState*>(context)->frame, t, reply);
}

}  // namespace

void ServeTransaction(WindowHandle frame, const DdeTransaction& t, DdeReply& reply) {
    if (!frame || !IsWnd(frame)) return;
    const ServiceCallScope serving;  // no box waits for the user inside the call
    switch (t.type) {
    case DdeTransactionType::ConnectConfirm: ++State().connections; return;
    case DdeTransactionType::Disconnect: --State().connections; return;
    default: break;
    }
    const std::vector<WindowHandle> charts = ChartsOf(frame);
    if (t.type == DdeTransactionType::WildConnect) {
        WildConnect(charts, t, reply);
        return;
    }
    const bool withFormat = t.type == DdeTransactionType::Request || t.type == DdeTransactionType::Poke;
    if (withFormat && t.format == DdeFormatOther) return;
    bool system = false;
    WindowHandle target = TopicTarget(frame, charts, t.topic, &system);
    if (!target) return;
    switch (t.type) {
    case DdeTransactionType::Connect: reply.accepted = true; return;
    case DdeTransactionType::Execute: reply.answer = Execute(target, t.data); return;
    default: break;
    }
    if (const ServiceItem* item = FindServiceItem(system, t.item)) {
        ItemCall call{&t, target, charts};
        item->handler(call, reply);
    }
}

bool StartProgramService(WindowHandle frame) {
    ServiceState& s = State();
    if (s.service) return true;
    s.frame = frame;
    s.connections = 0;
    SetFollowUpFrame(frame);
    s.service = StartDdeService(ServiceName, Callback, &s);
    if (!s.service) {
        s.frame = nullptr;
        // Told once start-up has finished: the program opens its files and runs on.
        ShowNoticeAfterStartUp(frame, StringText(36), StringText(3), MbOk | MbIconWarning);
        return false;
    }
    return true;
}

void StopProgramService() {
    ServiceState& s = State();
    StopDdeService(s.service);
    s.service = nullptr;
    s.frame = nullptr;
    SetFollowUpFrame(nullptr);
}
