/*
 * Declares a pooled text whose longer Play overloads add a position, then a text, then a colour to
 * the plain one.
 */
#pragma once
// A floating text ("+5") that rises and fades out.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "shell/effects/PlayablePooledObject.h"

class PlayableTextFadeAway : public PlayablePooledObject {
public:
    void Spawn() override;
    // Rises by the movement over the duration while fading to the lowest alpha.
    void Play() override;
    void Play(const glm::vec3& worldPos);
    void Play(const glm::vec3& worldPos, const std::string& text);
    void Play(const glm::vec3& worldPos, const std::string& text, const engine::Color& colour);

    static void Reflect(engine::TypeBuilder<PlayableTextFadeAway>& t) {
        t.Base<PlayablePooledObject>("PlayablePooledObject")
            .Field("_text", &PlayableTextFadeAway::_text)
            .Field("_movementY", &PlayableTextFadeAway::_movementY)
            .Field("_duration", &PlayableTextFadeAway::_duration)
            .Field("_minAlpha", &PlayableTextFadeAway::_minAlpha)
            .Field("_maxAlpha", &PlayableTextFadeAway::_maxAlpha)
            .Field("_ease", &PlayableTextFadeAway::_ease);
    }

private:
    engine::Ref<engine::Text> _text;
    // Added to the height at the moment of Play; a negative value makes the text sink.
    float _movementY = 1;
    // The inherited lifetime also defaults to 1; a longer duration needs a longer lifetime, or the
    // object returns mid-fade.
    float _duration = 1;
    float _minAlpha = 0;
    // Applied on spawn, not in Play, so a replay without a new spawn fades from the current alpha.
    float _maxAlpha = 1;
    // Shapes the rise only, not the fade.
    engine::Ease _ease = engine::Ease::Linear;
};
