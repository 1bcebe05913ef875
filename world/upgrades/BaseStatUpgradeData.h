#pragma once
// One levelled upgrade as a group lists it. The group's list holds several
// kinds (int, float, two-valued stats), so each element names its class in
// the file: {"type": "FloatStatUpgradeData", "_id": "speed", ...}.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/PolymorphicRecord.h"
#include "world/upgrades/IStatUpgradeAgent.h"
#include "world/upgrades/StatAsset.h"

namespace StatSystem {

class BaseStatUpgradeData : public engine::PolymorphicRecord, public IStatHolder {
public:
    virtual const std::string& PlayableId() const = 0;
    // The stat asset's id; none when no stat asset is set.
    virtual const std::string* AssetId() const = 0;
    virtual const std::string& Id() const = 0;
    virtual int CurrentUpgradeIndex() const = 0;
    virtual void SetCurrentUpgradeIndex(int index) = 0;
    // Created on first request, then the same one until ClearCache.
    virtual std::shared_ptr<Interfaces::IStatUpgradeAgent> GetUpgradeAgent() = 0;
    // Discards the agent and every OnUpgrade subscriber, so nothing of an
    // earlier scene hears this upgrade after a reload.
    virtual void ClearCache() = 0;
    // Clamped to the level list; writes that level's value into the stat.
    virtual void InitializeWithUpgradeIndex(int index) = 0;
    virtual void SetGroups(std::string groupId, std::string eventGroup) = 0;

    engine::Event<> OnUpgrade;
};

}  // namespace StatSystem
