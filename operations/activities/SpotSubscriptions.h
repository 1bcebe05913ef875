#pragma once
// The spots an activity found below itself, each with the handle of the
// activity's subscription to one of its events, so that a spot destroyed
// first reads as gone and the activity going first leaves no call behind.
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

template <class TSpot>
class SpotSubscriptions {
public:
    // Subscribes `handler` to `event(spot)` of every spot in `spots`, in their order.
    template <class EventOf, class Handler>
    void Subscribe(const std::vector<TSpot*>& spots, EventOf event, Handler handler) {
        for (TSpot* spot : spots) _entries.push_back({engine::Ref<TSpot>(spot), event(*spot).Subscribe(handler)});
    }
    template <class EventOf> void Unsubscribe(EventOf event) {
        for (auto& entry : _entries)
            if (TSpot* spot = entry.spot.get()) event(*spot).Unsubscribe(entry.handle);
        _entries.clear();
    }
    // The live spots in their order.
    std::vector<TSpot*> Spots() const {
        std::vector<TSpot*> live;
        for (const auto& entry : _entries)
            if (TSpot* spot = entry.spot.get()) live.push_back(spot);
        return live;
    }

private:
    struct Entry {
        engine::Ref<TSpot> spot;
        engine::EventHandle handle;
    };
    std::vector<Entry> _entries;
};
