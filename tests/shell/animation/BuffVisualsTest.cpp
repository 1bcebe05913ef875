/*
 * Checks how a manager picks a visual by stat type and which events it raises. Recording visuals
 * are built from JSON under the manager, and the calls they receive are compared with the events
 * the manager sends to its subscribers. Both lists are compared whole, so an extra call or a wrong
 * order fails too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "shell/animation/BuffVisuals.h"
#include "tests/shell/effects/EffectsFixture.h"

namespace {

using ZanthGames::CombatSystem::UnitStatType;

class NotingBuffVisual : public BuffVisual_Base {
public:
    // Shared by the visuals of one test and owned by it. It must be set before the first switch,
    // since both overrides write through it unchecked.
    std::vector<std::string>* calls = nullptr;
    void Activate() override { calls->push_back("on:" + gameObject().name()); }
    void Deactivate() override { calls->push_back("off:" + gameObject().name()); }
    static void Reflect(engine::TypeBuilder<NotingBuffVisual>& t) { t.Base<BuffVisual_Base>("BuffVisual_Base"); }
};

using BuffVisualsTest = effects_test::EffectsWorld;

TEST_F(BuffVisualsTest, TheFirstVisualOfATypeSwitchesAndATypeWithoutOneDoesNothing) {
    // The scene JSON names this type, so it has to be registered before Build reads it.
    engine::TypeRegistry::Instance().Add<NotingBuffVisual>("BuffTestVisual");
    engine::GameObject& root = Build(R"([{"id": "m", "name": "Buffs", "components": [{"type": "BuffVisualManager",
        "fields": {"_buffVisuals": [{"ref": "speed1"}, {"ref": "speed2"}, {"ref": "damage"}]}}], "children": [
        {"id": "speed1", "name": "Speed Trail", "components": [{"type": "BuffTestVisual", "fields": {"Type": 4}}]},
        {"id": "speed2", "name": "Speed Glow", "components": [{"type": "BuffTestVisual", "fields": {"Type": 4}}]},
        {"id": "damage", "name": "Damage Aura", "components": [{"type": "BuffTestVisual", "fields": {"Type": 2}}]}]}])");
    std::vector<std::string> calls;
    for (auto* visual : engine::FindObjectsOfType<NotingBuffVisual>()) visual->calls = &calls;
    auto& manager = *root.GetComponent<BuffVisualManager>();
    std::vector<std::string> raised;
    manager.BuffActivated.Subscribe([&](UnitStatType t) { raised.push_back("on" + std::to_string(int(t))); });
    manager.BuffDeactivated.Subscribe([&](UnitStatType t) { raised.push_back("off" + std::to_string(int(t))); });

    // Two visuals carry type 4, and only Speed Trail, listed first, is switched. MaxHealth has no
    // visual here, so it adds neither a call nor an event: three requests leave two entries in
    // each list.
    manager.Activate(UnitStatType::MoveSpeed);
    manager.Deactivate(UnitStatType::AttackDamage);
    manager.Activate(UnitStatType::MaxHealth);
    EXPECT_EQ(calls, (std::vector<std::string>{"on:Speed Trail", "off:Damage Aura"}));
    EXPECT_EQ(raised, (std::vector<std::string>{"on4", "off2"}));
}

}  // namespace
