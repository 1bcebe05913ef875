#pragma once
// One level of an upgrade: its name, the absolute stat value it sets and
// what it costs to reach it.
#include <string>

#include "player/resources/Resource.h"
#include "world/upgrades/StatAsset.h"

namespace StatSystem {

template <class TStatValue, class TStatAsset>
class StatUpgrade {
public:
    virtual ~StatUpgrade() = default;

    const std::string& UpgradeName() const { return _upgradeName; }
    const TStatValue& UpgradeValue() const { return _upgradeValue; }
    const ::Price& Price() const { return _price; }

    // Writes this level's value into the stat and, unless free, pays the price.
    virtual void UpgradeStat(TStatAsset* stat, bool isFree) {
        InitializeStatValue(stat);
        if (isFree || !_price.Resource()) return;
        _price.Resource()->SetAmount(_price.Resource()->Amount() - _price.Amount());
    }
    virtual void InitializeStatValue(TStatAsset* stat) {
        if (stat) stat->SetValue(_upgradeValue);
    }

    // Editor data set from code (tests, tools).
    void Configure(std::string name, TStatValue value, ::Price price) {
        _upgradeName = std::move(name);
        _upgradeValue = std::move(value);
        _price = price;
    }

    static void Reflect(engine::TypeBuilder<StatUpgrade>& t) {
        t.Field("_upgradeName", &StatUpgrade::_upgradeName)
            .Field("_upgradeValue", &StatUpgrade::_upgradeValue)
            .Field("_price", &StatUpgrade::_price);
    }

private:
    std::string _upgradeName;
    TStatValue _upgradeValue{};
    ::Price _price;
};

class IntStatUpgrade : public StatUpgrade<int, IntStatAsset> {
public:
    static void Reflect(engine::TypeBuilder<IntStatUpgrade>& t) {
        t.Base<StatUpgrade<int, IntStatAsset>>("StatUpgrade<int>");
    }
};

class FloatStatUpgrade : public StatUpgrade<float, FloatStatAsset> {
public:
    static void Reflect(engine::TypeBuilder<FloatStatUpgrade>& t) {
        t.Base<StatUpgrade<float, FloatStatAsset>>("StatUpgrade<float>");
    }
};

}  // namespace StatSystem
