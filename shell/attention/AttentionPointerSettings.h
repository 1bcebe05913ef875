#pragma once
// What a pointer request asks for: in the world, an arrow over a target
// and/or a ground path to it; on screen, a pointer beside a UI rectangle.
#include <string>
#include <tuple>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

struct AttentionPointerSettings {
    enum class PointerFlags { Arrow = 1, Path = 2, Both = 3 };

    engine::Ref<engine::Transform> TargetTransform;
    glm::vec3 PointerOffset{0};
    PointerFlags Pointer = PointerFlags::Both;
    std::string Text;  // shown by the arrow; empty hides it
    bool Follow = false;  // the arrow keeps moving with its target

    bool DrawArrow() const { return (static_cast<int>(Pointer) & 1) != 0; }
    bool DrawPath() const { return (static_cast<int>(Pointer) & 2) != 0; }
    std::tuple<engine::Transform*, glm::vec3, std::string, bool> Deconstruct() const {
        return {TargetTransform.get(), PointerOffset, Text, Follow};
    }

    static void Reflect(engine::TypeBuilder<AttentionPointerSettings>& t) {
        t.Field("TargetTransform", &AttentionPointerSettings::TargetTransform)
            .Field("PointerOffset", &AttentionPointerSettings::PointerOffset)
            .Field("Pointer", &AttentionPointerSettings::Pointer)
            .Field("Text", &AttentionPointerSettings::Text)
            .Field("Follow", &AttentionPointerSettings::Follow);
    }
};

struct UI_AttentionPointerSettings {
    engine::Ref<engine::RectTransform> TargetTransform;
    glm::vec2 PointerOffset{0};  // in units of the target's size

    std::tuple<engine::RectTransform*, glm::vec3> Deconstruct() const {
        return {TargetTransform.get(), glm::vec3(PointerOffset, 0)};
    }

    static void Reflect(engine::TypeBuilder<UI_AttentionPointerSettings>& t) {
        t.Field("TargetTransform", &UI_AttentionPointerSettings::TargetTransform)
            .Field("PointerOffset", &UI_AttentionPointerSettings::PointerOffset);
    }
};
