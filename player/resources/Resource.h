#pragma once
// One currency or material of the wallet (coins, wood, gems, XP): a shared
// data asset holding the live amount for the whole run. Every gain and spend
// is a write of Amount, which raises the change events.
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"

class Resource : public engine::DataAsset {
public:
    bool IsPremiumCurrency() const { return _isPremiumCurrency; }
    const engine::Sprite& Icon() const { return _icon; }
    const engine::Sprite& BackgroundIcon() const { return _backgroundIcon; }
    const std::string& Id() const { return _id; }
    const std::string& DisplayName() const { return _displayName; }
    int StartingAmount() const { return _startingAmount; }
    const engine::Template* Template() const { return _template; }
    const std::string& DropPlayableId() const { return _dropPlayableId; }
    const std::string& CollectPlayableId() const { return _collectPlayableId; }

    int Amount() const { return _amount; }
    // Same value: nothing. Otherwise stores it and raises AmountChanged(v)
    // and AmountChangedWithDifference(v - last).
    void SetAmount(int value);
    // A negative argument spends.
    void IncreaseAmount(int amount) { SetAmount(_amount + amount); }
    // Stores the amount silently and drops every AmountChanged listener.
    void InitializeValue(int amount);
    void InitializeValue() { InitializeValue(_startingAmount); }

    engine::Event<int> AmountChanged;
    engine::Event<int> AmountChangedWithDifference;

    // Editor data set from code (tests, tools).
    void SetId(std::string id) { _id = std::move(id); }
    void SetStartingAmount(int amount) { _startingAmount = amount; }
    void SetDisplayName(std::string name) { _displayName = std::move(name); }

    static void Reflect(engine::TypeBuilder<Resource>& t) {
        t.Field("_isPremiumCurrency", &Resource::_isPremiumCurrency)
            .Field("_icon", &Resource::_icon)
            .Field("_backgroundIcon", &Resource::_backgroundIcon)
            .Field("_id", &Resource::_id)
            .Field("_displayName", &Resource::_displayName)
            .Field("_startingAmount", &Resource::_startingAmount)
            .Field("_template", &Resource::_template)
            .Field("_dropPlayableId", &Resource::_dropPlayableId)
            .Field("_collectPlayableId", &Resource::_collectPlayableId);
    }

private:
    bool _isPremiumCurrency = false;
    engine::Sprite _icon;
    engine::Sprite _backgroundIcon;
    std::string _id;
    std::string _displayName;
    int _startingAmount = 0;
    int _amount = 0;
    const engine::Template* _template = nullptr;
    std::string _dropPlayableId;
    std::string _collectPlayableId;
    int _lastAmount = 0;
};

// A resource and an amount. Paying is the caller's write of Resource.Amount.
class Price {
public:
    Price() = default;
    Price(::Resource* resource, int amount) : _resource(resource), _amount(amount) {}
    static Price Null() { return {}; }

    ::Resource* Resource() const { return _resource; }
    int Amount() const { return _amount; }
    bool CanAfford() const { return _resource && _resource->Amount() >= _amount; }
    bool CanAffordNotFree() const { return _amount > 0 && CanAfford(); }
    bool IsFree() const { return _amount <= 0; }

    static void Reflect(engine::TypeBuilder<Price>& t) {
        t.Field("_resource", &Price::_resource).Field("_amount", &Price::_amount);
    }

private:
    ::Resource* _resource = nullptr;
    int _amount = 0;
};
