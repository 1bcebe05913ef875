/*
 * Holds one UI target at a time and works out the pointer's place from the target's rectangle,
 * when the target is set and again in each LateUpdate. PointerPosition gives the wanted spot, and
 * Place then pulls it inside the screen and moves the pointer. Clearing drops the settings, which
 * also stops the per-frame work.
 */
#include "shell/attention/UI_AttentionPointer.h"

#include <algorithm>

#include "engine/ui/Screen.h"

glm::vec3 UI_AttentionPointer::PointerPosition(const engine::RectTransform& target, const glm::vec2& offset) {
    const glm::vec3 position = target.transform().position();
    const glm::vec2 size = target.size() * glm::vec2(target.transform().lossyScale());
    // For a 100 by 50 target with pivot (0, 0) and offset (1, 0) the shift is (-150, -25).
    // Subtracting it goes 50 and 25 from the pivot to the centre, then one full width along x.
    const glm::vec2 shift = size * (target.pivot() - glm::vec2(0.5f) - offset);
    return {position.x - shift.x, position.y - shift.y, position.z};
}

void UI_AttentionPointer::SetTarget_Internal(const UI_AttentionPointerSettings& settings) {
    _targetSettings = settings;
    Place();
    // Shown only after Place, so the pointer does not appear at its previous spot first.
    if (_pointerObject) _pointerObject->SetActive(true);
}

void UI_AttentionPointer::ClearTarget_Internal() {
    _targetSettings.reset();
    if (_pointerObject) _pointerObject->SetActive(false);
}

void UI_AttentionPointer::LateUpdate() {
    if (_targetSettings) Place();
}

void UI_AttentionPointer::Place() {
    engine::GameObject* pointer = _pointerObject.get();
    const engine::RectTransform* target = _targetSettings ? _targetSettings->TargetTransform.get() : nullptr;
    if (!pointer || !target) return;
    glm::vec3 position = PointerPosition(*target, _targetSettings->PointerOffset);
    // A target near or past the screen's edge (a scrolled list) keeps its
    // pointer whole on screen, at the edge nearest the target.
    glm::vec2 half{0};
    if (const auto* own = pointer->GetComponent<engine::RectTransform>())
        half = own->size() * glm::vec2(own->transform().lossyScale()) * 0.5f;
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    // With a zero screen size both bounds would come out as 0 and drag the pointer there.
    if (screen.x > 0 && screen.y > 0) {
        // The min and max keep the lower bound from passing the upper, which std::clamp requires.
        // A pointer 1200 wide on a 1000 wide screen gets 500 for both and sits in the middle. Half
        // a size on each side takes the position as the pointer's centre.
        position.x = std::clamp(position.x, std::min(half.x, screen.x * 0.5f), std::max(screen.x - half.x, screen.x * 0.5f));
        position.y = std::clamp(position.y, std::min(half.y, screen.y * 0.5f), std::max(screen.y - half.y, screen.y * 0.5f));
    }
    pointer->transform().SetPosition(position);
}
