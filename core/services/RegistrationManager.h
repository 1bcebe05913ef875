#pragma once
// A scene registry of like objects (rooms, seats, queues, job boards). The
// instance slot is shared by the closed registry type.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/Singleton.h"

template <class TRegisterable>
class RegistrationManager : public Singleton<RegistrationManager<TRegisterable>> {
public:
    // The live list, not a copy.
    std::vector<TRegisterable*>& Registered() { return _registered; }
    // Duplicates are allowed.
    void Register(TRegisterable* item) {
        _registered.push_back(item);
        ++_changes;
    }
    // Removes the first equal entry; nothing when absent.
    void Deregister(TRegisterable* item) {
        auto it = std::find(_registered.begin(), _registered.end(), item);
        if (it == _registered.end()) return;
        _registered.erase(it);
        ++_changes;
    }
    // Moves on with every registration and removal, for answers kept about the list.
    std::uint64_t Changes() const { return _changes; }

    // The scene's registry as its concrete class `TBoard`, or null; a scene
    // without one is reported (unless `report` is off), since nothing that
    // registers with it is ever seen.
    template <class TBoard> static TBoard* InstanceAs(const std::string& name, bool report) {
        auto* board = dynamic_cast<TBoard*>(Singleton<RegistrationManager>::Instance());
        if (!board && report) ZanthLogger::LogError("The scene has no " + name + "; nothing registers with it");
        return board;
    }

    static void Reflect(engine::TypeBuilder<RegistrationManager>& t) {
        t.template Base<Singleton<RegistrationManager>>(ShortTypeName<Singleton<RegistrationManager>>());
    }

private:
    std::vector<TRegisterable*> _registered;
    std::uint64_t _changes = 0;
};
