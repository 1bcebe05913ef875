/*
 * Buying runs from the agent into the data, which advances the level index, lets that level write
 * the stat and take payment, then raises OnUpgrade. The agent answers by following the new next
 * price and raising Upgraded for the menu, after which the data reports to the global events
 * channel. Both sides share the data's current index, and the agent keeps only a reference to the
 * data, so the data must outlive it.
 */
#pragma once
// The one implementation of an upgrade, for every stat value type: its
// levels, the stat asset it writes, buying a level, and the cached agent
// that the menu and offers read.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "world/upgrades/BaseStatUpgradeData.h"
#include "world/upgrades/StatUpgrade.h"
#include "world/upgrades/StatUpgradeEvents.h"
#include "world/upgrades/StatValueText.h"

namespace StatSystem::Generic {

// Levels are stored from 0 and shown from 1. The current index must stay inside the level list,
// because the lookups below use it directly.
template <class TStatAsset, class TStatUpgrade, class TStatValue>
class StatUpgradeData : public BaseStatUpgradeData {
public:
    class UpgradeAgent;

    const engine::Sprite& Icon() const { return _icon; }
    const std::string& Label() const { return _label; }
    TStatAsset* Stat() const { return _stat; }
    const std::vector<TStatUpgrade>& UpgradeList() const { return _upgrades; }

    const std::string& PlayableId() const override { return _playableId; }
    const std::string* AssetId() const override { return _stat ? &_stat->Id() : nullptr; }
    const std::string& Id() const override { return _id; }
    int CurrentUpgradeIndex() const override { return _currentUpgradeIndex; }
    // Stores the index as given and leaves the stat alone; InitializeWithUpgradeIndex is the one
    // that clamps and writes the value.
    void SetCurrentUpgradeIndex(int index) override { _currentUpgradeIndex = index; }
    const std::string& UpgradeGroupId() const { return _upgradeGroupId; }
    const std::string& EventGroupId() const { return _eventGroupId; }

    // With three levels, index 1 gives 2 >= 3, false, and index 2 gives 3 >= 3, true. An empty
    // list also counts as maximum, which keeps NextUpgrade from indexing into it.
    bool IsMaxLevel() const { return _currentUpgradeIndex + 1 >= static_cast<int>(_upgrades.size()); }
    // Gives -1 for an empty list.
    int MaxUpgradeIndex() const { return static_cast<int>(_upgrades.size()) - 1; }
    const TStatUpgrade* CurrentUpgrade() const {
        return _upgrades.empty() ? nullptr : &_upgrades[static_cast<size_t>(_currentUpgradeIndex)];
    }
    const TStatUpgrade* NextUpgrade() const {
        return IsMaxLevel() ? nullptr : &_upgrades[static_cast<size_t>(_currentUpgradeIndex + 1)];
    }
    // A free level is affordable whatever the wallet holds.
    bool CanAffordUpgrade() const {
        const TStatUpgrade* next = NextUpgrade();
        return next && (next->Price().IsFree() || next->Price().CanAfford());
    }
    // Leaves out the free-level shortcut above and lets the price alone decide.
    bool CanAffordUpgradeNotFree() const {
        const TStatUpgrade* next = NextUpgrade();
        return next && next->Price().CanAffordNotFree();
    }
    // Marks the kinds whose level values carry two numbers.
    virtual bool IsMultipleValued() const { return false; }

    // At the maximum, or short of the price when not free, nothing happens.
    void Upgrade(bool isFree) {
        // A free upgrade skips only the price check; the maximum still stops it.
        if (IsMaxLevel() || (!isFree && !CanAffordUpgrade())) return;
        // The index moves first because the entry being reached holds both the value to set and
        // the price to pay. From index 0, entry 1 is applied and 1 is reported. The stat is
        // written before OnUpgrade, so listeners already read the new value.
        _currentUpgradeIndex = std::min(_currentUpgradeIndex + 1, MaxUpgradeIndex());
        _upgrades[static_cast<size_t>(_currentUpgradeIndex)].UpgradeStat(_stat, isFree);
        OnUpgrade.Raise();
        StatUpgradeEventsChannel::InvokeUpgradeEvent(
            StatUpgradeEventArgs(_upgradeGroupId, _eventGroupId, _id, _currentUpgradeIndex));
    }
    void UpgradeFree() { Upgrade(true); }

    std::shared_ptr<Interfaces::IStatUpgradeAgent> GetUpgradeAgent() override {
        if (!_upgradeAgent) _upgradeAgent = std::make_shared<UpgradeAgent>(*this);
        return _upgradeAgent;
    }
    void ClearCache() override {
        // Rows may still share the agent, so dropping this pointer alone would not end its price
        // subscription.
        if (_upgradeAgent) _upgradeAgent->Release();
        _upgradeAgent.reset();
        // This also removes the agent's own handler, which holds a raw pointer to the agent.
        OnUpgrade.Clear();
    }
    void InitializeWithUpgradeIndex(int index) override {
        // With five levels, 9 becomes 4 and -1 becomes 0. The inner max keeps the upper bound at 0
        // for an empty list, since std::clamp requires bounds in order.
        _currentUpgradeIndex = std::clamp(index, 0, std::max(MaxUpgradeIndex(), 0));
        // Restores the value without payment and without raising OnUpgrade. An agent created
        // earlier would keep following its old price, so set the level before requesting the
        // agent.
        if (!_upgrades.empty()) _upgrades[static_cast<size_t>(_currentUpgradeIndex)].InitializeStatValue(_stat);
    }
    void SetGroups(std::string groupId, std::string eventGroup) override {
        _upgradeGroupId = std::move(groupId);
        _eventGroupId = std::move(eventGroup);
    }

    engine::DataAsset* GetStat() const override { return _stat; }
    // An asset of another kind casts to null and so clears the stat.
    void SetStat(engine::DataAsset* asset) override { _stat = dynamic_cast<TStatAsset*>(asset); }
    std::type_index GetStatType() const override { return typeid(TStatAsset); }

    // Editor data set from code (tests, tools).
    void Configure(std::string id, std::string label, TStatAsset* stat, std::vector<TStatUpgrade> levels) {
        _id = std::move(id);
        _label = std::move(label);
        _stat = stat;
        _upgrades = std::move(levels);
    }

    static void Reflect(engine::TypeBuilder<StatUpgradeData>& t) {
        t.template Base<BaseStatUpgradeData>("BaseStatUpgradeData")
            .Field("_icon", &StatUpgradeData::_icon)
            .Field("_id", &StatUpgradeData::_id)
            .Field("_label", &StatUpgradeData::_label)
            .Field("_stat", &StatUpgradeData::_stat)
            .Field("_playableId", &StatUpgradeData::_playableId)
            .Field("_upgrades", &StatUpgradeData::_upgrades)
            .Field("_currentUpgradeIndex", &StatUpgradeData::_currentUpgradeIndex)
            .Field("_upgradeGroupId", &StatUpgradeData::_upgradeGroupId)
            .Field("_eventGroupId", &StatUpgradeData::_eventGroupId);
    }

private:
    engine::Sprite _icon;
    std::string _id;
    std::string _label;
    // May be null: levels can still be bought and paid for, but no value is written.
    TStatAsset* _stat = nullptr;
    std::string _playableId;
    std::vector<TStatUpgrade> _upgrades;
    int _currentUpgradeIndex = 0;
    std::string _upgradeGroupId;
    std::string _eventGroupId;
    std::shared_ptr<UpgradeAgent> _upgradeAgent;
};

// Follows the next price's resource while below the maximum, so the menu
// hears affordability flip without polling.
template <class TStatAsset, class TStatUpgrade, class TStatValue>
class StatUpgradeData<TStatAsset, TStatUpgrade, TStatValue>::UpgradeAgent : public Interfaces::IStatUpgradeAgent {
public:
    explicit UpgradeAgent(StatUpgradeData& data) : _data(data) {
        // Upgrade does nothing at the maximum, so there is no purchase to listen for.
        if (_data.IsMaxLevel()) return;
        // The handle is not kept; the data's ClearCache removes this handler by clearing the whole
        // event.
        _data.OnUpgrade.Subscribe([this] { HandleUpgrade(); });
        Refresh();
    }
    UpgradeAgent(const UpgradeAgent&) = delete;
    UpgradeAgent& operator=(const UpgradeAgent&) = delete;

    // Lets go of the price resource; the data calls it when it discards the
    // agent (a row may still hold it until its scene goes).
    void Release() {
        // The cached price remembers which resource the handle belongs to, since the next level
        // may cost a different one. Resetting it afterwards makes a repeated call do nothing.
        if (_priceCached && _priceCached->Resource()) _priceCached->Resource()->AmountChanged.Unsubscribe(_amountHandle);
        _priceCached.reset();
    }

    // Needs at least one level; the string version below returns empty text instead.
    TStatValue CurrentUpgradeValue() const { return _data.CurrentUpgrade()->UpgradeValue(); }
    std::optional<TStatValue> NextUpgradeValue() const {
        if (const TStatUpgrade* next = _data.NextUpgrade()) return next->UpgradeValue();
        return std::nullopt;
    }

    const std::string& Id() const override { return _data.Id(); }
    const engine::Sprite& UpgradeIcon() const override { return _data.Icon(); }
    const std::string& UpgradeLabel() const override { return _data.Label(); }
    std::string CurrentUpgradeName() const override {
        const TStatUpgrade* current = _data.CurrentUpgrade();
        return current ? current->UpgradeName() : std::string();
    }
    std::optional<std::string> NextUpgradeName() const override {
        if (const TStatUpgrade* next = _data.NextUpgrade()) return next->UpgradeName();
        return std::nullopt;
    }
    std::string CurrentUpgradeValueString() const override {
        const TStatUpgrade* current = _data.CurrentUpgrade();
        return current ? StatValueText(current->UpgradeValue()) : std::string();
    }
    std::optional<std::string> NextUpgradeValueString() const override {
        if (const TStatUpgrade* next = _data.NextUpgrade()) return StatValueText(next->UpgradeValue());
        return std::nullopt;
    }
    int CurrentUpgradeLevel() const override { return _data.CurrentUpgradeIndex() + 1; }
    int MaxUpgradeLevel() const override { return static_cast<int>(_data.UpgradeList().size()); }
    std::optional<::Price> NextUpgradePrice() const override {
        if (const TStatUpgrade* next = _data.NextUpgrade()) return next->Price();
        return std::nullopt;
    }
    bool CanAffordUpgrade() const override { return _data.CanAffordUpgrade(); }
    bool CanAffordUpgradeNotFree() const override { return _data.CanAffordUpgradeNotFree(); }
    bool IsMaxLevel() const override { return _data.IsMaxLevel(); }
    // False at the maximum, where there is no next level.
    bool IsFree() const override {
        const TStatUpgrade* next = _data.NextUpgrade();
        return next && next->Price().IsFree();
    }
    bool IsMultipleValuedStat() const override { return _data.IsMultipleValued(); }
    // Carries the current 0-based index, not the level number shown to the player.
    StatUpgradeEventArgs UpgradeEventArgs() const override {
        return StatUpgradeEventArgs(_data.UpgradeGroupId(), _data.EventGroupId(), _data.Id(), _data.CurrentUpgradeIndex());
    }
    void Upgrade() override { _data.Upgrade(false); }
    void UpgradeFree() override { _data.UpgradeFree(); }

private:
    // Drops the old resource before following the new one, and at the maximum follows none. The
    // affordability stored here is the baseline that later amount changes are compared with.
    void Refresh() {
        Release();
        if (_data.IsMaxLevel()) return;
        _canAffordCached = _data.CanAffordUpgrade();
        _priceCached = _data.NextUpgrade()->Price();
        if (::Resource* resource = _priceCached->Resource())
            _amountHandle = resource->AmountChanged.Subscribe([this](int) { HandleAmountChanged(); });
    }
    void HandleAmountChanged() {
        const bool canAfford = _data.CanAffordUpgrade();
        // For a price of 100, going from 90 to 95 stays silent, 95 to 120 raises true, and 120 to
        // 130 is silent again.
        if (canAfford == _canAffordCached) return;
        _canAffordCached = canAfford;
        AffordabilityChanged.Raise(canAfford);
    }
    // Refresh takes the new price's affordability without raising a flip, so Upgraded listeners
    // must read affordability again, as the menu row does.
    void HandleUpgrade() {
        Refresh();
        Upgraded.Raise();
    }

    StatUpgradeData& _data;
    bool _canAffordCached = false;
    std::optional<::Price> _priceCached;
    engine::EventHandle _amountHandle;
};

// Marks an upgrade whose level value carries two numbers (speed; capacity).
template <class TStatAsset, class TStatUpgrade, class TStatValue>
class MultipleStatUpgradeData : public StatUpgradeData<TStatAsset, TStatUpgrade, TStatValue> {
public:
    // Makes the menu row show level numbers in place of values.
    bool IsMultipleValued() const override { return true; }
    // The generic layer is registered first by the closed kind, under its own name.
    static void Reflect(engine::TypeBuilder<MultipleStatUpgradeData>& t) {
        t.template Base<StatUpgradeData<TStatAsset, TStatUpgrade, TStatValue>>();
    }
};

// Accepts only an IntStatAsset as its stat; SetStat with a float asset leaves it null.
class IntStatUpgradeData : public StatUpgradeData<IntStatAsset, IntStatUpgrade, int> {
public:
    static void Reflect(engine::TypeBuilder<IntStatUpgradeData>& t) {
        t.Base<StatUpgradeData<IntStatAsset, IntStatUpgrade, int>>("StatUpgradeData<int>");
    }
};

// The same logic for fractional values, tied to FloatStatAsset in the same way.
class FloatStatUpgradeData : public StatUpgradeData<FloatStatAsset, FloatStatUpgrade, float> {
public:
    static void Reflect(engine::TypeBuilder<FloatStatUpgradeData>& t) {
        t.Base<StatUpgradeData<FloatStatAsset, FloatStatUpgrade, float>>("StatUpgradeData<float>");
    }
};

}  // namespace StatSystem::Generic
