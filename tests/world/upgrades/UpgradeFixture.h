/*
 * The constructor registers the types, writes the JSON assets into the fixture's directory, loads
 * them back through the loader inherited from SaveFixture and then creates the save objects. Tests
 * use the loaded stats through the member pointers and reach one upgrade's agent by its id. The
 * destructor empties the static upgrade events, which outlive the fixture.
 */
#pragma once
// A save system, a coin resource and upgrade groups written as asset files:
// a walking speed of four levels priced 10, 20, 40, and a capacity whose
// second level is free.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "player/PlayerModelTypes.h"
#include "tests/support/game/SaveFixture.h"
#include "world/upgrades/SpeedCapacityUpgrades.h"
#include "world/upgrades/StatUpgradeGroup.h"
#include "world/upgrades/UpgradeIdsDropDown.h"
#include "world/upgrades/UpgradeTypes.h"

namespace upgrade_testing {

using StatSystem::StatUpgradeGroup;
using StatSystem::Interfaces::IStatUpgradeAgent;

// The value is passed as raw JSON because its shape follows the stat: a plain number for speed and
// capacity, an object with Speed and Capacity for the worker. The price is an amount of the coin
// resource.
inline engine::Json Level(const std::string& name, engine::Json value, int price) {
    return {{"_upgradeName", name}, {"_upgradeValue", value},
            {"_price", {{"_resource", {{"asset", "assets/coins.json"}}}, {"_amount", price}}}};
}

class UpgradeFixture : public save_testing::SaveFixture {
protected:
    UpgradeFixture() {
        // The files below name their types as strings, so the types are registered before anything
        // is loaded.
        RegisterPlayerModelTypes();
        RegisterUpgradeTypes();
        Write("assets/coins.json", {{"type", "Resource"}, {"fields", {{"_id", "coins"}, {"_displayName", "Coins"}}}});
        Write("assets/speed.json", {{"type", "FloatStatAsset"}, {"fields", {{"_id", "speed"}, {"_value", 1.0}}}});
        Write("assets/capacity.json", {{"type", "IntStatAsset"}, {"fields", {{"_id", "capacity"}}}});
        Write("assets/worker.json", {{"type", "SpeedCapacityStatAsset"}, {"fields", {{"_id", "worker"}}}});
        engine::Json upgrades = engine::Json::array();
        // Going from Walk to Sprint costs 10 + 20 + 40 = 70 coins in total.
        upgrades.push_back({{"type", "FloatStatUpgradeData"}, {"_id", "speed"}, {"_label", "Speed"},
                            {"_stat", {{"asset", "assets/speed.json"}}}, {"_playableId", "upgrade"},
                            {"_upgrades", {Level("Walk", 4.0, 0), Level("Jog", 4.5, 10), Level("Run", 5.0, 20),
                                           Level("Sprint", 6.0, 40)}}});
        upgrades.push_back({{"type", "IntStatUpgradeData"}, {"_id", "capacity"}, {"_label", "Capacity"},
                            {"_stat", {{"asset", "assets/capacity.json"}}},
                            {"_upgrades", {Level("Bag", 10, 0), Level("Basket", 12, 0), Level("Cart", 15, 30)}}});
        // One level carries two numbers here: W2 costs 5 coins and moves Speed from 2.5 to 3.0 and
        // Capacity from 3 to 4 together.
        upgrades.push_back({{"type", "SpeedCapacityStatUpgradeData"}, {"_id", "worker"}, {"_label", "Worker"},
                            {"_stat", {{"asset", "assets/worker.json"}}},
                            {"_upgrades", {Level("W1", {{"Speed", 2.5}, {"Capacity", 3}}, 0),
                                           Level("W2", {{"Speed", 3.0}, {"Capacity", 4}}, 5)}}});
        Write("assets/player.json", {{"type", "StatUpgradeGroup"},
                                     {"fields", {{"_databaseId", 1}, {"_eventGroupId", "player"},
                                                 {"_saveSystemKey", "playerUpgrades"}, {"_upgrades", upgrades}}}});
        // Loading starts once every file is written, because the group refers to the stats and the
        // coins by path.
        coins = &_assets->Load<Resource>("assets/coins.json");
        speed = &_assets->Load<StatSystem::FloatStatAsset>("assets/speed.json");
        capacity = &_assets->Load<StatSystem::IntStatAsset>("assets/capacity.json");
        group = &_assets->Load<StatUpgradeGroup>("assets/player.json");
        CreateSaveObjects();
    }
    ~UpgradeFixture() override {
        // Both events are static, so a listener left by one test would still be called in the
        // next.
        StatSystem::StatUpgradeEventsChannel::UpgradeEvent.Clear();
        StatUpgradeGroup::GlobalStatUpgrade.Clear();
    }

    // Missing parent folders are made first, since ofstream does not create them. The stream is a
    // temporary that closes at the end of its statement, so the file can be read as soon as this
    // returns.
    void Write(const std::string& path, const engine::Json& json) {
        std::filesystem::create_directories((dir.path() / path).parent_path());
        std::ofstream(dir.path() / path) << json.dump();
    }
    // The id must be one the group holds (speed, capacity or worker), as the lookup result is used
    // without a check.
    std::shared_ptr<IStatUpgradeAgent> Agent(const std::string& id) {
        return group->GetUpgradeById(id)->GetUpgradeAgent();
    }

    // These point at what the loader returned and are not owned here; they are set once the
    // constructor has run its loads.
    Resource* coins = nullptr;
    StatSystem::FloatStatAsset* speed = nullptr;
    StatSystem::IntStatAsset* capacity = nullptr;
    StatUpgradeGroup* group = nullptr;
};

}  // namespace upgrade_testing
