#include "shell/animation/Blindfold.h"

#include "engine/tween/UiTweens.h"

void Blindfold::Awake() {
    if (_blindFoldEvent) _raised = _blindFoldEvent->Raised.Subscribe([this] { OnRaised(); });
}

void Blindfold::OnDestroy() {
    if (_blindFoldEvent) _blindFoldEvent->Raised.Unsubscribe(_raised);
    _sequence.Kill();
}

void Blindfold::TurnOnBlocker() {
    if (_image) _image->SetRaycastTarget(true);
}

void Blindfold::TurnOffBlocker() {
    if (_image) _image->SetRaycastTarget(false);
}

void Blindfold::OnRaised() {
    if (!_image) return;
    TurnOnBlocker();
    // A raise while one runs starts over from the alpha it reached; the old
    // sequence goes without its full-cover callback.
    _sequence.Kill();
    _sequence = engine::Tween::Sequence();
    _sequence.Append(engine::UiTween::Fade(*_image, 1, _fadeIn))
        .AppendCallback([this] {
            if (_blindFoldEvent) _blindFoldEvent->RaiseOnBlind();
        })
        .AppendInterval(_betweenDelay)
        .AppendCallback([this] { TurnOffBlocker(); })
        .Append(engine::UiTween::Fade(*_image, 0, _fadeOut))
        .SetTarget(this);
}
