/*
 * Builds the camera rig that the attention tests share and records the rig's events as plain
 * strings. Tests create targets, wrap them in settings, enqueue them and advance time with the
 * step helpers. The result can then be read from two sides: which attention camera the rig has
 * switched on, and which camera the brain has chosen.
 */
#pragma once
// A main camera with its brain, the gameplay virtual camera and an attention
// camera over two more, in a world stepped by hand in exact eighths of a second.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/VirtualCamera.h"
#include "shell/attention/AttentionCamera.h"
#include "tests/support/TestWorld.h"

namespace attention_testing {

// A power of two, so sums of it carry no rounding error: sixteen steps are exactly 2 seconds, and
// a test can check the step just before a timer ends.
constexpr float kDt = 0.125f;

class AttentionFixture : public testing::Test {
protected:
    AttentionFixture() {
        engine::RegisterRenderTypes();
        engine::RegisterCameraRigTypes();
        engine::GameObject& main = engine::GameObject::Create("Main Camera");
        main.SetTag("MainCamera");
        main.AddComponent<engine::Camera>();
        brain = &main.AddComponent<engine::CameraBrain>();
        brain->SetDefaultBlend({engine::BlendStyle::EaseInOut, 1});
        // Both attention cameras outrank the gameplay camera, 20 against 10, and start switched
        // off. Switching one on is therefore enough to win the brain, and switching both off gives
        // the view back.
        gameplay = &VirtualCamera("CM Gameplay", 10, true);
        camera1 = &VirtualCamera("CM Attention 1", 20, false);
        camera2 = &VirtualCamera("CM Attention 2", 20, false);
        attention = &engine::GameObject::Create("AttentionCamera").AddComponent<AttentionCamera>();
        attention->Setup(camera1, camera2);
        attention->OnAttentionBegin.AddListener([this] { events.push_back("begin"); });
        // The name is looked up when the event fires, so the entry tells which camera was already
        // on at that moment.
        attention->OnAttentionChanged.AddListener([this] { events.push_back("changed " + LiveName()); });
        attention->OnAttentionEnd.AddListener([this] { events.push_back("end"); });
    }

    // The active state is set last, when the component and its priority are in place, so a camera
    // that starts off is still complete.
    engine::VirtualCamera& VirtualCamera(const std::string& name, int priority, bool active) {
        engine::GameObject& go = engine::GameObject::Create(name);
        auto& camera = go.AddComponent<engine::VirtualCamera>();
        camera.SetPriority(priority);
        go.SetActive(active);
        return camera;
    }
    engine::Transform& Target(const std::string& name, glm::vec3 position) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().SetPosition(position);
        return go.transform();
    }
    static AttentionCameraSettings Settings(engine::Transform& target) {
        AttentionCameraSettings settings;
        settings.TargetTransform.Reset(&target);
        return settings;
    }
    // The attention camera that is on, by name; "none" when neither is.
    std::string LiveName() const {
        // Current may still name a camera whose object has been switched off, so the active state
        // has to be checked too.
        const engine::VirtualCamera* current = attention->dualCamera().Current();
        if (!current || !current->gameObject().activeInHierarchy()) return "none";
        return current->gameObject().name();
    }
    std::string BrainCamera() const {
        const engine::VirtualCamera* active = brain->ActiveVirtualCamera();
        return active ? active->gameObject().name() : "none";
    }
    void Step(int frames = 1) { tw.Step(frames, kDt); }
    // Adding a half before the cast rounds to the nearest step instead of cutting down: 1.875 /
    // 0.125 + 0.5 = 15.5 gives 15 steps.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    // The log is declared before the world, so it is created first and destroyed last. Both exist
    // before the constructor body starts creating objects.
    testing_support::LogCapture log;
    testing_support::TestWorld tw;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* gameplay = nullptr;
    engine::VirtualCamera* camera1 = nullptr;
    engine::VirtualCamera* camera2 = nullptr;
    AttentionCamera* attention = nullptr;
    std::vector<std::string> events;
};

}  // namespace attention_testing
