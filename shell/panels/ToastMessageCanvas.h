#pragma once
// Shows the toasts: the background fades in, holds a second and fades out
// while the message does the same; a toast given a screen point appears
// there and rises. A new toast replaces the one showing and starts over.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ToastMessageCanvas : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    void ShowToast(const std::string& message, glm::vec2 spawnPosition);
    // How long one toast shows.
    float ToastDuration() const { return 2 * _fadeDuration + HOLD_SECONDS; }

    static constexpr float HOLD_SECONDS = 1;

    static void Reflect(engine::TypeBuilder<ToastMessageCanvas>& t) {
        t.Field("_backgroundImage", &ToastMessageCanvas::_backgroundImage)
            .Field("_messageText", &ToastMessageCanvas::_messageText)
            .Field("_defaultPosition", &ToastMessageCanvas::_defaultPosition)
            .Field("_fadeDuration", &ToastMessageCanvas::_fadeDuration)
            .Field("_moveUpDuration", &ToastMessageCanvas::_moveUpDuration)
            .Field("_moveUpHeight", &ToastMessageCanvas::_moveUpHeight);
    }

private:
    void ResetBackground();

    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::Text> _messageText;
    // The background's anchored position between toasts.
    glm::vec2 _defaultPosition{0};
    float _fadeDuration = 0.3f;
    float _moveUpDuration = 1;
    float _moveUpHeight = 100;
    engine::Sequence _fadeInOutImageSequence;
    engine::Sequence _fadeInOutTextSequence;
    float _defaultAlpha = 1;

    engine::Tween _moveUp;
    engine::EventHandle _messageHandle;
};
