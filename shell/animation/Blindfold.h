#pragma once
// A full-screen image that fades in when its event is raised, says so at
// full cover, waits and fades out again. It blocks pointer input from the
// raise until the fade back begins.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "shell/animation/BlindFoldGameEvent.h"

class Blindfold : public engine::Behaviour {
public:
    void TurnOnBlocker();
    void TurnOffBlocker();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<Blindfold>& t) {
        t.Field("_fadeIn", &Blindfold::_fadeIn)
            .Field("_betweenDelay", &Blindfold::_betweenDelay)
            .Field("_fadeOut", &Blindfold::_fadeOut)
            .Field("_image", &Blindfold::_image)
            .Field("_blindFoldEvent", &Blindfold::_blindFoldEvent)
            .Method("TurnOnBlocker", &Blindfold::TurnOnBlocker)
            .Method("TurnOffBlocker", &Blindfold::TurnOffBlocker);
    }

private:
    void OnRaised();

    float _fadeIn = 0.3f;
    float _betweenDelay = 0.2f;
    float _fadeOut = 0.3f;
    engine::Ref<engine::Image> _image;
    BlindFoldGameEvent* _blindFoldEvent = nullptr;
    engine::Sequence _sequence;
    engine::EventHandle _raised;
};
