#pragma once
// What a bought upgrade level announces, and the static channel that
// analytics listens to for every bought level.
#include <string>
#include <tuple>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace StatSystem {

class StatUpgradeEventArgs {
public:
    StatUpgradeEventArgs(std::string upgradeGroup, std::string eventGroupId, std::string upgradeId, int upgradeIndex)
        : UpgradeGroup(std::move(upgradeGroup)), EventGroupId(std::move(eventGroupId)),
          UpgradeId(std::move(upgradeId)), UpgradeIndex(upgradeIndex) {}

    std::tuple<std::string, std::string, std::string, int> Deconstruct() const {
        return {UpgradeGroup, EventGroupId, UpgradeId, UpgradeIndex};
    }

    // The group's save key.
    std::string UpgradeGroup;
    std::string EventGroupId;
    std::string UpgradeId;
    // The new 0-based level index (the menu shows it + 1).
    int UpgradeIndex;
};

class StatUpgradeEventsChannel : public engine::Behaviour {
public:
    using UpgradeEventHandler = engine::Event<const StatUpgradeEventArgs&>;
    inline static UpgradeEventHandler UpgradeEvent;

    static void InvokeUpgradeEvent(const StatUpgradeEventArgs& args) {
        if (!UpgradeEvent.empty()) UpgradeEvent.Raise(args);
    }

    static void Reflect(engine::TypeBuilder<StatUpgradeEventsChannel>&) {}
};

}  // namespace StatSystem
