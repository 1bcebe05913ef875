/*
 * Keeps a set of upgrades in step with two save entries. Download restores each upgrade's level,
 * hands it the group's keys and subscribes to its purchases; from then on a purchase runs through
 * InvokeUpdatedEvent to the group's listeners. Upload copies the current levels back into the same
 * JSON object that Download filled. Null slots in the upgrade list are skipped throughout.
 */
#include "world/upgrades/StatUpgradeGroup.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/save/SaveManager.h"
#include "core/services/ZanthLogger.h"

namespace StatSystem {

namespace {
constexpr int GlobalDatabase = 0;
std::string UnlockedKey(const std::string& saveKey) { return saveKey + "_unlocked"; }
}  // namespace

// Replaces the owned upgrades, destroying the previous ones, so pointers from GetUpgradeById must
// not be kept across it. Levels and subscriptions come only with a later Download.
void StatUpgradeGroup::Configure(std::string saveKey, int databaseId, std::string eventGroupId,
                                 std::vector<std::unique_ptr<BaseStatUpgradeData>> upgrades) {
    _saveSystemKey = std::move(saveKey);
    _databaseId = databaseId;
    _eventGroupId = std::move(eventGroupId);
    _upgrades = std::move(upgrades);
}

int StatUpgradeGroup::SavedIndex(const std::string& id) const {
    auto saved = _statUpgradeData.find(id);
    if (saved == _statUpgradeData.end()) return 0;
    // Out-of-range levels are clamped by the upgrade; only a non-integer is damage.
    constexpr std::int64_t lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    // Unsigned values go first because one too big for int64 would turn negative below and clamp
    // to the wrong end. A saved 3000000000 becomes 2147483647.
    if (saved->is_number_unsigned()) return static_cast<int>(std::min<std::uint64_t>(saved->get<std::uint64_t>(), highest));
    if (saved->is_number_integer()) return static_cast<int>(std::clamp(saved->get<std::int64_t>(), lowest, highest));
    ZanthLogger::LogError("Saved level " + saved->dump() + " of upgrade '" + id + "' under '" + _saveSystemKey +
                              "' is not an int; starting it at its first level",
                          this);
    return 0;
}

void StatUpgradeGroup::Download() {
    // A failed download also lands here, so levels left from an earlier load are dropped; only a
    // value that is neither null nor an object is logged.
    if (!SaveManager::TryDownload(_saveSystemKey, _statUpgradeData, _databaseId) || !_statUpgradeData.is_object()) {
        if (!_statUpgradeData.is_null() && !_statUpgradeData.is_object())
            ZanthLogger::LogError("Saved upgrade levels under '" + _saveSystemKey + "' are not an object; starting afresh",
                                  this);
        _statUpgradeData = engine::Json::object();
    }
    engine::Json unlocked;
    // A missing or non-boolean flag leaves the group locked, whatever _isUnlocked held before.
    _isUnlocked = SaveManager::TryDownload(UnlockedKey(_saveSystemKey), unlocked, GlobalDatabase) &&
                  unlocked.is_boolean() && unlocked.get<bool>();
    for (const auto& upgrade : _upgrades) {
        if (!upgrade) continue;
        upgrade->ClearCache();
        upgrade->InitializeWithUpgradeIndex(SavedIndex(upgrade->Id()));
        upgrade->SetGroups(_saveSystemKey, _eventGroupId);
        // The raw pointer stays valid as long as _upgrades owns the object, even if the vector
        // itself moves.
        BaseStatUpgradeData* data = upgrade.get();
        upgrade->OnUpgrade.Subscribe([this, data] { InvokeUpdatedEvent(data); });
    }
}

void StatUpgradeGroup::Upload() {
    for (const auto& upgrade : _upgrades)
        if (upgrade) _statUpgradeData[upgrade->Id()] = upgrade->CurrentUpgradeIndex();
    SaveManager::Upload(_saveSystemKey, _statUpgradeData, _databaseId);
}

void StatUpgradeGroup::UnlockUpgradeGroup() {
    _isUnlocked = true;
    // Written at once, since Upload saves only the levels.
    SaveManager::Upload(UnlockedKey(_saveSystemKey), true, GlobalDatabase);
}

// This group's own listeners run before the global ones.
void StatUpgradeGroup::InvokeUpdatedEvent(BaseStatUpgradeData* upgrade) {
    RaiseUpdated();
    StatUpgraded.Raise(upgrade);
    GlobalStatUpgrade.Raise(upgrade);
}

BaseStatUpgradeData* StatUpgradeGroup::GetUpgradeById(const std::string& id) const {
    for (const auto& upgrade : _upgrades)
        if (upgrade && upgrade->Id() == id) return upgrade.get();
    return nullptr;
}

std::vector<std::shared_ptr<Interfaces::IStatUpgradeAgent>> StatUpgradeGroup::GetUpgradeAgents() const {
    std::vector<std::shared_ptr<Interfaces::IStatUpgradeAgent>> agents;
    for (const auto& upgrade : _upgrades)
        if (upgrade) agents.push_back(upgrade->GetUpgradeAgent());
    return agents;
}

std::vector<std::string> StatUpgradeGroup::GetUpgradeIds() const {
    std::vector<std::string> ids;
    for (const auto& upgrade : _upgrades)
        if (upgrade) ids.push_back(upgrade->Id());
    return ids;
}

// Builds the agent list on each call and stops at the first affordable upgrade; an empty group
// gives false.
bool StatUpgradeGroup::CanAffordAtLeastOneWithCash() const {
    for (const auto& agent : GetUpgradeAgents())
        if (agent->CanAffordUpgrade()) return true;
    return false;
}

bool StatUpgradeGroup::CanAffordAtLeastOneWithCashNotFree() const {
    for (const auto& agent : GetUpgradeAgents())
        if (agent->CanAffordUpgradeNotFree()) return true;
    return false;
}

}  // namespace StatSystem
