#pragma once
// The shared stat values that upgrades write and gameplay reads through
// value references (walking speed, stack capacity, chopping damage...).
#include <string>
#include <typeindex>

#include "core/values/ValueAsset.h"

namespace StatSystem {

// Anything that writes one stat asset and says which kind it takes.
class IStatHolder {
public:
    virtual ~IStatHolder() = default;
    virtual engine::DataAsset* GetStat() const = 0;
    // Stores the asset when it is of the holder's kind, otherwise clears it.
    virtual void SetStat(engine::DataAsset* asset) = 0;
    virtual std::type_index GetStatType() const = 0;
};

// The registered name of ValueAsset<T> (the same name its plain value assets use).
template <class T> constexpr const char* ValueAssetName = nullptr;
template <> inline constexpr const char* ValueAssetName<int> = "ValueAsset<int>";
template <> inline constexpr const char* ValueAssetName<float> = "ValueAsset<float>";

template <class TStatValue>
class StatAsset : public ValueAsset<TStatValue> {
public:
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }

    static void Reflect(engine::TypeBuilder<StatAsset<TStatValue>>& t) {
        t.template Base<ValueAsset<TStatValue>>(ValueAssetName<TStatValue>).Field("_id", &StatAsset::_id);
    }

private:
    std::string _id;
};

class IntStatAsset : public StatAsset<int> {
public:
    static void Reflect(engine::TypeBuilder<IntStatAsset>& t) { t.Base<StatAsset<int>>("StatAsset<int>"); }
};

class FloatStatAsset : public StatAsset<float> {
public:
    static void Reflect(engine::TypeBuilder<FloatStatAsset>& t) { t.Base<StatAsset<float>>("StatAsset<float>"); }
};

}  // namespace StatSystem
