// The items of the service's topics: "System" (Topics, SysItems, Formats, Status)
// and one topic per chart (TopicItemList, Status, FieldDef, DateRange, NewData,
// UpdateData),
// each an ordered table of names and handlers. Handlers talk to the windows with
// messages only.
#pragma once
#include <string>
#include <vector>

#include "platform/dde.h"
#include "platform/types.h"

// What a handler is asked: the transaction, the window that serves the topic (the
// frame for "System", else the chart) and the frame's chart windows in order.
struct ItemCall {
    const DdeTransaction* transaction = nullptr;
    WindowHandle target = nullptr;
    std::vector<WindowHandle> charts;
};

using ItemHandler = void (*)(const ItemCall& call, DdeReply& reply);

struct ServiceItem {
    const char* name;
    ItemHandler handler;
};

// The item of a topic's table by name (any case); nullptr when the topic has none.
const ServiceItem* FindServiceItem(bool systemTopic, const std::string& name);

// A list as an item's data: names separated by a tab ("TEXT") or a comma ("CSV"),
// a terminating zero in place of the last separator.
std::string ServiceList(const std::vector<std::string>& names, DdeFormat format);

// The symbol of a chart window (message 1081).
std::string ChartSymbolOf(WindowHandle chart);
