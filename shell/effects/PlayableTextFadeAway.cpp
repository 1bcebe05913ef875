/*
 * Runs the rise and the fade as one tween sequence; the longer Play overloads set colour, text and
 * position before reaching the plain one. Position must be set by then, because the end height is
 * measured from it.
 */
#include "shell/effects/PlayableTextFadeAway.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"

void PlayableTextFadeAway::Spawn() {
    PlayablePooledObject::Spawn();
    // The previous fade may have left the text at its lowest alpha.
    if (_text) _text->SetAlpha(_maxAlpha);
}

void PlayableTextFadeAway::Play() {
    KillTweens();
    engine::Transform& t = Transform();
    engine::Sequence sequence = engine::Tween::Sequence();
    // From y = 3, the default movement of 1 ends at y = 4.
    sequence.Append(engine::Tween::MoveY(t, t.position().y + _movementY, _duration).SetEase(_ease));
    if (_text) sequence.Join(engine::UiTween::Fade(*_text, _minAlpha, _duration));
    sequence.SetTarget(this);
}

void PlayableTextFadeAway::Play(const glm::vec3& worldPos) {
    Transform().SetPosition(worldPos);
    Play();
}

void PlayableTextFadeAway::Play(const glm::vec3& worldPos, const std::string& text) {
    if (_text) _text->SetText(text);
    Play(worldPos);
}

void PlayableTextFadeAway::Play(const glm::vec3& worldPos, const std::string& text, const engine::Color& colour) {
    // The alpha is the fade's; only the hue comes from the caller.
    if (_text) _text->SetColor(engine::Color(colour.r, colour.g, colour.b, _text->alpha()));
    Play(worldPos, text);
}
