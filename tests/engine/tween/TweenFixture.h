/*
 * Gives tween tests linear easing, quarter-second frames and callbacks that log what ran and when,
 * so expected values are plain fractions of the distance.
 */
#pragma once
// A world stepped in quarter seconds (exact in binary) with one object to animate.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/TestWorld.h"

struct TweenFixture : testing::Test {
    testing_support::TestWorld tw;
    engine::GameObject& object = engine::GameObject::Create("mover");
    engine::Transform& transform = object.transform();
    std::vector<std::string> log;

    TweenFixture() { engine::Tween::SetDefaultEase(engine::Ease::Linear); }
    void Step(int frames = 1) { tw.Step(frames, 0.25f); }
    engine::TweenManager& manager() { return tw.engine().Module<engine::TweenManager>(); }
    // The text is copied into the callback, but the frame number is read when it runs: a "kill"
    // note called in frame 3 logs "kill@3".
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
    }
};
