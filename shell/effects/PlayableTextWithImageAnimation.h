/*
 * Adds a rise and fade to the text-with-icon base, naming itself as the template argument so the
 * inherited setters return this type.
 */
#pragma once
// A text-with-icon pop-up that rises while both fade.
#include "engine/tween/Ease.h"
#include "shell/effects/PlayablePooledTextWithImageBase.h"

class PlayableTextWithImageAnimation : public PlayablePooledTextWithImageBase<PlayableTextWithImageAnimation> {
public:
    void Play() override;

    static void Reflect(engine::TypeBuilder<PlayableTextWithImageAnimation>& t) {
        t.Base<PlayablePooledTextWithImageBase<PlayableTextWithImageAnimation>>(
             "PlayablePooledTextWithImageBase<PlayableTextWithImageAnimation>")
            .Field("_movementY", &PlayableTextWithImageAnimation::_movementY)
            .Field("_duration", &PlayableTextWithImageAnimation::_duration)
            .Field("_endAlpha", &PlayableTextWithImageAnimation::_endAlpha)
            .Field("_startAlpha", &PlayableTextWithImageAnimation::_startAlpha)
            .Field("_ease", &PlayableTextWithImageAnimation::_ease);
    }

private:
    float _movementY = 1;
    // Covers the move and both fades. The inherited lifetime should be at least as long, or the
    // pop-up returns to its pool before they end.
    float _duration = 1;
    float _endAlpha = 0;
    float _startAlpha = 1;
    // Applies to the move; the fades do not take it.
    engine::Ease _ease = engine::Ease::Linear;
};
