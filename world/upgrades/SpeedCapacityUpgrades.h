#pragma once
// Upgrades whose every level sets two numbers at once: a worker's walking
// speed and how much it carries. The menu shows them as levels, not values.
#include "world/upgrades/StatUpgradeData.h"

namespace StatSystem {

class SpeedCapacityStat : public IMultiStatDataGetter {
public:
    SpeedCapacityStat() = default;
    SpeedCapacityStat(float speed, int capacity) : Speed(speed), Capacity(capacity) {}
    float GetSpeed() const override { return Speed; }
    int GetCapacity() const override { return Capacity; }
    bool operator==(const SpeedCapacityStat& other) const {
        return Speed == other.Speed && Capacity == other.Capacity;
    }

    float Speed = 0;
    int Capacity = 0;

    static void Reflect(engine::TypeBuilder<SpeedCapacityStat>& t) {
        t.Field("Speed", &SpeedCapacityStat::Speed).Field("Capacity", &SpeedCapacityStat::Capacity);
    }
};

template <> inline constexpr const char* ValueAssetName<SpeedCapacityStat> = "ValueAsset<SpeedCapacityStat>";

class SpeedCapacityStatAsset : public StatAsset<SpeedCapacityStat> {
public:
    static void Reflect(engine::TypeBuilder<SpeedCapacityStatAsset>& t) {
        t.Base<StatAsset<SpeedCapacityStat>>("StatAsset<SpeedCapacityStat>");
    }
};

class SpeedCapacityStatUpgrade : public StatUpgrade<SpeedCapacityStat, SpeedCapacityStatAsset> {
public:
    static void Reflect(engine::TypeBuilder<SpeedCapacityStatUpgrade>& t) {
        t.Base<StatUpgrade<SpeedCapacityStat, SpeedCapacityStatAsset>>("StatUpgrade<SpeedCapacityStat>");
    }
};

namespace Generic {

class SpeedCapacityStatUpgradeData
    : public MultipleStatUpgradeData<SpeedCapacityStatAsset, SpeedCapacityStatUpgrade, SpeedCapacityStat> {
public:
    using Generic = StatUpgradeData<SpeedCapacityStatAsset, SpeedCapacityStatUpgrade, SpeedCapacityStat>;
    using Multiple = MultipleStatUpgradeData<SpeedCapacityStatAsset, SpeedCapacityStatUpgrade, SpeedCapacityStat>;
    static void Reflect(engine::TypeBuilder<SpeedCapacityStatUpgradeData>& t) {
        // The generic layer first, so the marker class finds its base under this name.
        if (!engine::TypeRegistry::Instance().Of<Generic>())
            engine::TypeRegistry::Instance().Add<Generic>("StatUpgradeData<SpeedCapacityStat>");
        t.Base<Multiple>("MultipleStatUpgradeData<SpeedCapacityStat>");
    }
};

}  // namespace Generic
}  // namespace StatSystem
