/*
 * Appends pane names with their catalogue rows to fixed arrays.
 */
#include "chartwin/pane_list.h"

#include <cstring>

bool AddPane(PaneList& list, const char* name, int catalogueIndex) {
    if (!name || list.count < 0 || list.count >= MaxIndicatorPanes) return false;
    const std::size_t length = std::strlen(name);
    // The terminator takes a byte too, so 31 characters fit and 32 do not.
    if (length == 0 || length >= static_cast<std::size_t>(PaneNameSize)) return false;
    std::memcpy(list.names[list.count], name, length + 1);
    list.indexes[list.count] = catalogueIndex;
    ++list.count;
    return true;
}
