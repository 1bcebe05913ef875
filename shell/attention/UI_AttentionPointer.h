#pragma once
// The screen pointer beside a UI element (an upgrade button, a tab): placed
// by the target's rectangle every frame and kept inside the screen.
#include <optional>

#include "core/services/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shell/attention/AttentionPointerSettings.h"

class UI_AttentionPointer : public Singleton<UI_AttentionPointer> {
public:
    static void SetTarget(const UI_AttentionPointerSettings& settings) { Live().SetTarget_Internal(settings); }
    static void ClearTarget() { Live().ClearTarget_Internal(); }

    // Where the pointer goes for a target: its centre moved by the offset in
    // units of its size (z the target's). Not yet kept inside the screen.
    static glm::vec3 PointerPosition(const engine::RectTransform& target, const glm::vec2& offset);

    void Setup(engine::GameObject* pointer) { _pointerObject.Reset(pointer); }
    bool HasTarget() const { return _targetSettings.has_value(); }

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<UI_AttentionPointer>& t) {
        t.Base<Singleton<UI_AttentionPointer>>("Singleton<UI_AttentionPointer>")
            .Field("_pointerObject", &UI_AttentionPointer::_pointerObject);
    }

private:
    void SetTarget_Internal(const UI_AttentionPointerSettings& settings);
    void ClearTarget_Internal();
    void Place();

    engine::Ref<engine::GameObject> _pointerObject;
    std::optional<UI_AttentionPointerSettings> _targetSettings;
};
