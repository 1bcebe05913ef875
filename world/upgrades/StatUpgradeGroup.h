#pragma once
// A group of upgrades bought with one save entry: {upgrade id: level index}
// under its save key, and its unlocked flag under key + "_unlocked" in the
// global database. A database subsystem: its level's loader downloads it
// when the scene starts and uploads it at every save cycle.
#include <memory>
#include <string>
#include <vector>

#include "core/save/SubSystemAsset.h"
#include "engine/core/Event.h"
#include "world/upgrades/BaseStatUpgradeData.h"

namespace StatSystem {

class StatUpgradeGroup : public SubSystemAsset {
public:
    void Download() override;
    void Upload() override;

    const std::vector<std::unique_ptr<BaseStatUpgradeData>>& Upgrades() const { return _upgrades; }
    // The first upgrade whose id is exactly `id`, or null.
    BaseStatUpgradeData* GetUpgradeById(const std::string& id) const;
    std::vector<std::shared_ptr<Interfaces::IStatUpgradeAgent>> GetUpgradeAgents() const;
    std::vector<std::string> GetUpgradeIds() const;

    bool IsUnlocked() const { return _isUnlocked; }
    void UnlockUpgradeGroup();
    bool CanAffordAtLeastOneWithCash() const;
    bool CanAffordAtLeastOneWithCashNotFree() const;
    void SetID(int databaseId) { _databaseId = databaseId; }

    const std::string& SaveSystemKey() const { return _saveSystemKey; }
    int DatabaseId() const { return _databaseId; }

    // Raised for each bought level, after the save is marked dirty.
    engine::Event<BaseStatUpgradeData*> StatUpgraded;
    inline static engine::Event<BaseStatUpgradeData*> GlobalStatUpgrade;

    // Editor data set from code (tests, tools).
    void Configure(std::string saveKey, int databaseId, std::string eventGroupId,
                   std::vector<std::unique_ptr<BaseStatUpgradeData>> upgrades);

    static void Reflect(engine::TypeBuilder<StatUpgradeGroup>& t) {
        t.Base<SubSystemAsset>()
            .Field("_databaseId", &StatUpgradeGroup::_databaseId)
            .Field("_eventGroupId", &StatUpgradeGroup::_eventGroupId)
            .Field("_saveSystemKey", &StatUpgradeGroup::_saveSystemKey)
            .Field("_isUnlocked", &StatUpgradeGroup::_isUnlocked)
            .Field("_upgrades", &StatUpgradeGroup::_upgrades)
            .Method("UnlockUpgradeGroup", &StatUpgradeGroup::UnlockUpgradeGroup)
            .Method("SetID", &StatUpgradeGroup::SetID);
    }

private:
    void InvokeUpdatedEvent(BaseStatUpgradeData* upgrade);
    // The saved index of `id`, or 0; a value that is not an int is reported.
    int SavedIndex(const std::string& id) const;

    int _databaseId = 0;
    std::string _eventGroupId;
    std::string _saveSystemKey;
    bool _isUnlocked = false;
    std::vector<std::unique_ptr<BaseStatUpgradeData>> _upgrades;
    // {upgrade id: level index} in saved order; ids that left the list are carried along.
    engine::Json _statUpgradeData = engine::Json::object();
};

}  // namespace StatSystem
