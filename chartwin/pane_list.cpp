/*
 * Builds the fixed-size pane list and matches its entries to the panes a chart already has.
 * PanesKept compares by the bare code PaneCode yields, so an entry named with or without the class
 * suffix matches the same pane.
 */
#include "chartwin/pane_list.h"

#include <cstring>

bool AddPane(PaneList& list, const char* name, int catalogueIndex) {
    if (!name || list.count < 0 || list.count >= MaxIndicatorPanes) return false;
    const std::size_t length = std::strlen(name);
    // At most 31 characters fit, since the terminator is copied along with the name.
    if (length == 0 || length >= static_cast<std::size_t>(PaneNameSize)) return false;
    std::memcpy(list.names[list.count], name, length + 1);
    list.indexes[list.count] = catalogueIndex;
    list.keeps[list.count] = 0;
    ++list.count;
    return true;
}

std::string PaneCode(const PaneList& list, int entry) {
    if (entry < 0 || entry >= MaxIndicatorPanes) return "";
    std::string name(list.names[entry], strnlen(list.names[entry], PaneNameSize));
    const std::string suffix = "WndClass";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

std::vector<int> PanesKept(const PaneList& list, bool own, const std::vector<std::string>& codes) {
    const int count = list.count < 0 ? 0 : list.count > MaxIndicatorPanes ? MaxIndicatorPanes : list.count;
    std::vector<int> kept(static_cast<std::size_t>(count), -1);
    std::vector<bool> taken(codes.size(), false);
    for (int i = 0; i < count; ++i) {
        const std::string code = PaneCode(list, i);
        if (own) {
            // The stored number counts from 1, so 0 becomes -1 and the entry stays new.
            const int k = list.keeps[i] - 1;
            if (k >= 0 && k < static_cast<int>(codes.size()) && !taken[k] && codes[k] == code) kept[i] = k;
        } else {
            // The first free pane of the code wins: with codes A, B, A, two entries A get 0 and 2.
            for (std::size_t k = 0; k < codes.size() && kept[i] < 0; ++k)
                if (!taken[k] && codes[k] == code) kept[i] = static_cast<int>(k);
        }
        if (kept[i] >= 0) taken[kept[i]] = true;
    }
    return kept;
}
