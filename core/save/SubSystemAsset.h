#pragma once
// Data assets that keep their saved state as one unit (the wallet's resource
// system, each stat-upgrade group): downloaded when their loader is created
// and uploaded at every save cycle.
#include <cstdint>

#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

class IDatabaseSubsystem {
public:
    virtual ~IDatabaseSubsystem() = default;
    // Raised whenever the saved state changes; the loaders mark the save dirty on it.
    virtual engine::Event<>& Updated() = 0;
    virtual void Download() = 0;
    virtual void Upload() = 0;
};

class ISubSystem {
public:
    virtual ~ISubSystem() = default;
};

enum class SubsystemType : std::int32_t {
    Undefined = 0,
    ResourceSystem = 1,
    PlayerUpgrades = 2,
    LogSpawnerUpgrade = 3,
    ToolsUpgrade = 4,
    JackUpgrades = 5,
    JohnUpgrades = 6,
    ConverterUpgrades = 7,
};

class SubSystemAsset : public engine::DataAsset, public IDatabaseSubsystem, public ISubSystem {
public:
    SubsystemType subsystemType() const { return _subsystemType; }
    void SetSubsystemType(SubsystemType type) { _subsystemType = type; }

    engine::Event<>& Updated() override { return _updated; }
    void Download() override {}
    void Upload() override {}
    void RaiseUpdated() { _updated.Raise(); }

    static void Reflect(engine::TypeBuilder<SubSystemAsset>& t) {
        t.Implements("IDatabaseSubsystem").Implements("ISubSystem").Field("subsystemType", &SubSystemAsset::_subsystemType);
    }

private:
    SubsystemType _subsystemType = SubsystemType::Undefined;
    engine::Event<> _updated;
};
