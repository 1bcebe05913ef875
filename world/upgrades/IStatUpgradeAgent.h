#pragma once
// The view of one upgrade that the menu, quests, the tutorial and ad offers
// read: its texts, levels and next price, and events for affordability and
// bought levels.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"
#include "player/resources/Resource.h"
#include "world/upgrades/StatUpgradeEvents.h"

namespace StatSystem::Interfaces {

class IStatUpgradeAgent {
public:
    virtual ~IStatUpgradeAgent() = default;

    virtual const std::string& Id() const = 0;
    virtual const engine::Sprite& UpgradeIcon() const = 0;
    virtual const std::string& UpgradeLabel() const = 0;
    virtual std::string CurrentUpgradeName() const = 0;
    // None at the maximum level, as are the next value and price.
    virtual std::optional<std::string> NextUpgradeName() const = 0;
    virtual std::string CurrentUpgradeValueString() const = 0;
    virtual std::optional<std::string> NextUpgradeValueString() const = 0;
    // 1-based, as the player sees it.
    virtual int CurrentUpgradeLevel() const = 0;
    virtual int MaxUpgradeLevel() const = 0;
    virtual std::optional<::Price> NextUpgradePrice() const = 0;
    virtual bool CanAffordUpgrade() const = 0;
    virtual bool CanAffordUpgradeNotFree() const = 0;
    virtual bool IsMaxLevel() const = 0;
    virtual bool IsFree() const = 0;
    virtual bool IsMultipleValuedStat() const = 0;
    virtual StatUpgradeEventArgs UpgradeEventArgs() const = 0;

    // Raised only when affordability flips.
    engine::Event<bool> AffordabilityChanged;
    engine::Event<> Upgraded;

    // Buys the next level, paying its price.
    virtual void Upgrade() = 0;
    // Takes the next level without paying.
    virtual void UpgradeFree() = 0;
};

}  // namespace StatSystem::Interfaces
