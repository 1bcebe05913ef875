#pragma once
// Code-level multicast event. Subscribing returns a handle for unsubscribing.
// The subscriber list is copy-on-write, so a handler may subscribe or
// unsubscribe anyone while the event is raised; a handler removed during a
// raise is not called afterwards in that raise. What a handler throws is
// logged and the remaining handlers still run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/SafeInvoke.h"

namespace engine {

struct EventHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventHandle&) const = default;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventHandle Subscribe(Handler handler) {
        auto copy = std::make_shared<List>(*_slots);
        EventHandle handle{++_nextId};
        copy->push_back(Slot{handle.id, std::make_shared<Handler>(std::move(handler)), std::make_shared<bool>(true)});
        _slots = std::move(copy);
        return handle;
    }

    // Unknown or empty handles are ignored; returns whether one was removed.
    bool Unsubscribe(EventHandle& handle) {
        if (!handle) return false;
        bool removed = false;
        auto copy = std::make_shared<List>();
        copy->reserve(_slots->size());
        for (const Slot& slot : *_slots) {
            if (slot.id == handle.id) {
                *slot.alive = false;
                removed = true;
            } else {
                copy->push_back(slot);
            }
        }
        _slots = std::move(copy);
        handle = {};
        return removed;
    }

    void Clear() {
        for (const Slot& slot : *_slots) *slot.alive = false;
        _slots = std::make_shared<List>();
    }

    void Raise(Args... args) const {
        auto snapshot = _slots;
        for (const Slot& slot : *snapshot) {
            if (!*slot.alive) continue;
            SafeInvoke("event handler", nullptr, [&] { (*slot.handler)(args...); });
        }
    }

    // Raises without catching: for the few places where a handler's failure
    // must reach the caller.
    void RaiseUnguarded(Args... args) const {
        auto snapshot = _slots;
        for (const Slot& slot : *snapshot)
            if (*slot.alive) (*slot.handler)(args...);
    }

    size_t size() const { return _slots->size(); }
    bool empty() const { return _slots->empty(); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<bool> alive;
    };
    using List = std::vector<Slot>;
    std::shared_ptr<const List> _slots = std::make_shared<List>();
    std::uint64_t _nextId = 0;
};

}  // namespace engine
