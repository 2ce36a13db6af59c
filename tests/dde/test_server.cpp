/*
 * Plays the server side of the DDE service tests and keeps the record that the tests read
 * afterwards. The service passes each transaction to the callback with the TestServer as context;
 * the callback counts it and resolves the topic to System or to a chart symbol. Connection types
 * are answered first. Execute, request and poke follow and need a known topic; what they ran or
 * stored is appended to the server's lists.
 */
#include "test_server.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <algorithm>
#include <cctype>

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Joins the names with a comma or a tab and adds a NUL that counts in the length: TEXT and CSV in
// CSV format give nine characters. An empty list still gives the lone NUL.
std::string List(const std::vector<std::string>& names, DdeFormat format) {
    std::string out;
    for (const std::string& n : names) {
        if (!out.empty()) out += format == DdeFormatCsv ? ',' : '\t';
        out += n;
    }
    out += '\0';
    return out;
}

}  // namespace

std::string TestServer::FindChart(const std::string& topic) const {
    for (const std::string& c : charts)
        if (Upper(c) == Upper(topic)) return c;
    return "";
}

void TestServer::Callback(const DdeTransaction& t, DdeReply& reply, void* context) {
    auto* s = static_cast<TestServer*>(context);
    ++s->transactions;
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) s->offThread = true;

    bool system = Upper(t.topic) == "SYSTEM";
    std::string chart = system ? "" : s->FindChart(t.topic);
    switch (t.type) {
    case DdeTransactionType::Connect:
        reply.accepted = system || !chart.empty();
        return;
    case DdeTransactionType::ConnectConfirm: ++s->connections; return;
    case DdeTransactionType::Disconnect: --s->connections; return;
    case DdeTransactionType::WildConnect:
        if (!t.service.empty() && Upper(t.service) != "VEXLAR") return;
        if (t.topic.empty() || Upper(t.topic) == "SYSTEM") reply.pairs.push_back({"Vexlar", "System"});
        for (const std::string& c : s->charts)
            if (t.topic.empty() || Upper(c) == Upper(t.topic)) reply.pairs.push_back({"Vexlar", c});
        // The empty pair ends the list, so it is added even when no topic matched.
        reply.pairs.push_back({"", ""});
        return;
    default: break;
    }
    if (!system && chart.empty()) return;
    if (t.type == DdeTransactionType::Execute) {
        if (s->busy) {
            reply.answer = DdeAnswer::Busy;
            return;
        }
        // Commands end at "]"; the first unknown one stops the run.
        std::string text = t.data.substr(0, 127);
        bool ran = false, ok = false;
        size_t start = 0, end;
        while ((end = text.find(']', start)) != std::string::npos) {
            std::string cmd = text.substr(start, end + 1 - start);
            start = end + 1;
            ran = true;
            // A chart topic takes any command, System just these two in exact upper case. For
            // "[CASCADE][FOO]" the first is logged, the second stops the loop, and the answer is
            // NotProcessed although one command ran.
            ok = !system || cmd == "[CASCADE]" || cmd == "[TILEHORIZONTAL]";
            if (!ok) break;
            s->executed.push_back(t.topic + ":" + cmd);
        }
        reply.answer = ran && ok ? DdeAnswer::Acknowledged : DdeAnswer::NotProcessed;
        return;
    }
    if (t.format == DdeFormatOther) return;
    std::string item = Upper(t.item);
    if (t.type == DdeTransactionType::Request) {
        reply.accepted = true;
        if (item == "STATUS") {
            // Both answers are six bytes long: Ready with its NUL fills them, Busy gets a second
            // NUL.
            reply.data = std::string(s->busy ? "Busy" : "Ready") + '\0';
            reply.data.resize(6, '\0');
        } else if (system && item == "TOPICS") {
            std::vector<std::string> names{"System"};
            names.insert(names.end(), s->charts.begin(), s->charts.end());
            reply.data = List(names, t.format);
        } else if (system && item == "FORMATS") {
            reply.data = List({"TEXT", "CSV"}, t.format);
        } else {
            reply.accepted = false;
        }
        return;
    }
    if (t.type == DdeTransactionType::Poke && !system && item == "NEWDATA" && !t.data.empty()) {
        // Logged under the chart's own spelling, so a poke to "msft" is stored as "MSFT:", while
        // the item keeps the sender's case.
        s->poked.push_back(chart + ":" + t.item + ":" + t.data);
        reply.answer = DdeAnswer::Acknowledged;
    }
}
