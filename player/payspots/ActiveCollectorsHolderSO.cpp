/*
 * Keeps a list of distinct pay spots and answers questions over those still alive; registering and
 * unregistering drop the dead entries, while the two queries only skip them.
 */
#include "player/payspots/ActiveCollectorsHolderSO.h"

#include <algorithm>

void ActiveCollectorsHolderSO::RegisterCollector(BasicResourceObjectCollector* collector) {
    if (!collector) return;
    std::erase_if(_activeCollectorsList, [](const auto& c) { return !c; });
    for (const auto& c : _activeCollectorsList)
        if (c.get() == collector) return;
    _activeCollectorsList.emplace_back(collector);
}

void ActiveCollectorsHolderSO::UnregisterCollector(BasicResourceObjectCollector* collector) {
    std::erase_if(_activeCollectorsList, [collector](const auto& c) { return !c || c.get() == collector; });
}

int ActiveCollectorsHolderSO::ActiveCollectorsCount() const {
    return static_cast<int>(std::count_if(_activeCollectorsList.begin(), _activeCollectorsList.end(),
                                          [](const auto& c) { return static_cast<bool>(c); }));
}

int ActiveCollectorsHolderSO::AverageRemainingValue() const {
    int sum = 0, count = 0;
    for (const auto& c : _activeCollectorsList)
        if (c) {
            sum += c->RemainingValue();
            ++count;
        }
    // Integer division: 10 and 5 still to pay give 15 / 2 = 7. The count covers live spots alone,
    // so ended ones don't pull the average down.
    return count == 0 ? 0 : sum / count;
}
