#pragma once
// A player built in code the way the player template builds it: a capsule
// controller on layer 8 over solid ground, a unit whose MoveSpeed is 4, the
// input reader on a movement channel of the test's own, the content's
// animator controller, and a main camera looking down at it.
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "player/animation/SamplePlayerAnimationController.h"
#include "tests/support/TestWorld.h"

namespace movement_testing {

using ZanthGames::CombatSystem::Unit;
using ZanthGames::CombatSystem::UnitStatType;

constexpr int kPlayerLayer = 8;
constexpr float kHover = 0.04f;

struct PlayerFixture : testing::Test {
    JoystickInputSO channel;  // assets outlive the world, as they do in the game
    testing_support::TestWorld tw{testing_support::ContentRoot()};
    engine::GameObject* player = nullptr;
    Unit* unit = nullptr;
    SamplePlayerAnimationController* mover = nullptr;
    engine::CharacterController* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::Camera* camera = nullptr;

    PlayerFixture() { RegisterGameTypes(); }

    engine::BoxCollider& Box(const glm::vec3& centre, const glm::vec3& size) {
        engine::GameObject& go = engine::GameObject::Create("box");
        go.transform().SetPosition(centre);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    // Ground whose top is at y = 0, and a camera `yaw` degrees round, looking down at 45.
    void Level(float yaw = 0) {
        Box({0, -0.5f, 0}, {60, 1, 60});
        engine::GameObject& view = engine::GameObject::Create("Main Camera");
        view.SetTag("MainCamera");
        view.transform().SetEulerAngles({45, yaw, 0});
        view.transform().SetPosition(view.transform().rotation() * glm::vec3(0, 0, -14));
        camera = &view.AddComponent<engine::Camera>();
    }
    // The player standing at `at` (a hair above the ground, as after a landing);
    // extra components go on before it wakes.
    void Player(const glm::vec3& at = {0, kHover, 0}, float moveSpeed = 4) {
        player = &engine::GameObject::Create("Player");
        player->SetActive(false);
        player->SetLayer(kPlayerLayer);
        player->transform().SetPosition(at);
        body = &player->AddComponent<engine::CharacterController>();
        body->SetCenter({0, 1, 0});
        body->SetRadius(0.4f);
        unit = &player->AddComponent<Unit>();
        player->AddComponent<ZanthGames::CombatSystem::UnitStatModifierManager>();
        auto speed = std::make_shared<ZanthGames::CombatSystem::Stats::UnitStatFloat>();
        speed->BaseValue.SetValue(moveSpeed);
        unit->AddTypedStat(UnitStatType::MoveSpeed, speed);
        auto& reader = player->AddComponent<InputReader>();
        reader.SetInput(&channel);
        animator = &player->AddComponent<engine::Animator>();
        animator->SetController(
            &tw.scenes().assets().Load<engine::AnimatorController>("assets/player/PlayerAnimator.json"));
        mover = &player->AddComponent<SamplePlayerAnimationController>();
        mover->Setup(unit, &reader, animator, body, engine::LayerMask(1u));  // Default only: not the player
    }
    void Wake() {
        player->SetActive(true);
        tw.Step();
    }
    float MoveStat() const { return unit->GetStat<float>(UnitStatType::MoveSpeed)->Value(); }
    glm::vec3 Position() const { return player->transform().position(); }
};

}  // namespace movement_testing
