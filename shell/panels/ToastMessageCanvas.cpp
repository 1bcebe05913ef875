/*
 * Plays toasts with two sequences built once in Awake, one for the background and one for the
 * text, and restarted by ShowToast for each message. Messages arrive through the static
 * MessageReceived event. The rise is a separate tween made per toast, because its end height
 * depends on where the toast starts. The image sequence ends by calling ResetBackground, which
 * hides the background until the next toast.
 */
#include "shell/panels/ToastMessageCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "shell/panels/ToastMessageManager.h"

namespace {
// Null when no image is set, so callers check the result.
engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
    return image ? image->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void ToastMessageCanvas::Awake() {
    if (engine::Image* background = _backgroundImage.get()) {
        // Read before the first toast sets the alpha to 0, so the fade-in ends at the opacity set
        // up for the image.
        _defaultAlpha = background->alpha();
        _fadeInOutImageSequence = engine::Tween::Sequence();
        _fadeInOutImageSequence.Append(engine::UiTween::Fade(*background, _defaultAlpha, _fadeDuration))
            .AppendInterval(HOLD_SECONDS)
            .Append(engine::UiTween::Fade(*background, 0, _fadeDuration))
            .AppendCallback([this] { ResetBackground(); })
            .SetEase(engine::Ease::Linear)
            .SetAutoKill(false)
            .SetTarget(this)
            .Pause();
    }
    if (engine::Text* message = _messageText.get()) {
        _fadeInOutTextSequence = engine::Tween::Sequence();
        _fadeInOutTextSequence.Append(engine::UiTween::Fade(*message, 1, _fadeDuration))
            .AppendInterval(HOLD_SECONDS)
            .Append(engine::UiTween::Fade(*message, 0, _fadeDuration))
            .SetEase(engine::Ease::Linear)
            .SetAutoKill(false)
            .SetTarget(this)
            .Pause();
    }
    // Subscribed for the canvas's whole life; OnDestroy must remove it, as the event is static and
    // the handler holds this object.
    _messageHandle = ToastMessageManager::MessageReceived.Subscribe(
        [this](const std::string& message, glm::vec2 at) { ShowToast(message, at); });
}

void ToastMessageCanvas::OnDestroy() { ToastMessageManager::MessageReceived.Unsubscribe(_messageHandle); }

void ToastMessageCanvas::ShowToast(const std::string& message, glm::vec2 spawnPosition) {
    if (engine::Text* text = _messageText.get()) {
        text->SetText(message);
        text->SetAlpha(0);
    }
    engine::Image* background = _backgroundImage.get();
    if (!background) return;
    // The previous toast's ResetBackground switched the object off.
    background->gameObject().SetActive(true);
    background->SetAlpha(0);

    // A toast still rising stops where the new one starts.
    _moveUp.Kill();
    engine::RectTransform* rect = RectOf(_backgroundImage);
    // Compares the squared length, so anything closer to zero than 0.00001 counts as no position:
    // (0, 0) uses the default place, while (3, 4) gives 25 and is placed.
    const bool placed = spawnPosition.x * spawnPosition.x + spawnPosition.y * spawnPosition.y >= 1e-10f;
    if (placed) {
        // Laid out first, so the move below is adopted rather than overwritten.
        if (rect) rect->Sync();
        background->transform().SetPosition({spawnPosition.x, spawnPosition.y, 0});
        if (rect) {
            rect->Sync();
            // The second Sync brings the anchored position up to date with the move, and the rise
            // is measured from it: at y = -200 with a height of 100 it ends at -100.
            _moveUp = engine::UiTween::AnchorPosY(*rect, rect->anchoredPosition().y + _moveUpHeight, _moveUpDuration);
        }
    } else if (rect) {
        rect->SetAnchoredPosition(_defaultPosition);
    }
    _fadeInOutImageSequence.Restart();
    _fadeInOutTextSequence.Restart();
}

// The rise is stopped first, since one lasting longer than the fades would go on moving the
// background after it is put back.
void ToastMessageCanvas::ResetBackground() {
    _moveUp.Kill();
    if (engine::RectTransform* rect = RectOf(_backgroundImage)) rect->SetAnchoredPosition(_defaultPosition);
    if (engine::Image* background = _backgroundImage.get()) background->gameObject().SetActive(false);
}
