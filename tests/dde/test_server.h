// A small server for the service tests: topic "System" and one topic per chart
// symbol, the items of each, execute commands in brackets, and a busy switch.
#pragma once
#include <string>
#include <vector>

#include "platform/dde.h"

struct TestServer {
    std::vector<std::string> charts{"IBM.CSV", "MSFT"};
    bool busy = false;
    int connections = 0;               // confirmed minus ended conversations
    int transactions = 0;
    bool offThread = false;            // set when a callback ran off the main thread
    std::vector<std::string> executed; // commands run, as "topic:command"
    std::vector<std::string> poked;    // "topic:item:data"

    // Returns the chart symbol matching `topic` (case-insensitive), or "".
    std::string FindChart(const std::string& topic) const;

    static void Callback(const DdeTransaction& t, DdeReply& reply, void* self);
};
