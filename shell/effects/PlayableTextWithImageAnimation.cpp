/*
 * Stops the tweens of an earlier play, then moves the pop-up and fades its text and icon in one
 * sequence.
 */
#include "shell/effects/PlayableTextWithImageAnimation.h"

#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"

void PlayableTextWithImageAnimation::Play() {
    KillTweens();
    engine::Transform& t = *_transform;
    engine::Sequence sequence = engine::Tween::Sequence();
    sequence.Append(engine::Tween::MoveY(t, t.position().y + _movementY, _duration).SetEase(_ease));
    for (engine::Graphic* graphic : {static_cast<engine::Graphic*>(_text.get()), static_cast<engine::Graphic*>(_icon.get())}) {
        if (!graphic) continue;
        // Set here rather than on spawn, so a replay also starts from this alpha.
        graphic->SetAlpha(_startAlpha);
        sequence.Join(engine::UiTween::Fade(*graphic, _endAlpha, _duration));
    }
    sequence.SetTarget(this);
}
