/*
 * Loader events set the target progress and show the overlay, and Update moves the fill toward
 * that target while the overlay is visible. Completion sets the target to 1 and starts a routine
 * that waits, then hands over to an alpha tween whose end hides the object. A new load cancels
 * both, since either may still be running.
 */
#include "shell/UI_LoadingScreen.h"

#include "engine/loop/Time.h"
#include "core/events/SceneLoaderEvents.h"

bool UI_LoadingScreen::IsShown() const { return _loadingScreen && _loadingScreen->activeSelf(); }

void UI_LoadingScreen::SetShown(bool shown) {
    if (_loadingScreen) _loadingScreen->SetActive(shown);
}

void UI_LoadingScreen::Awake() {
    _began = SceneLoaderEvents::LoadingBegan.Subscribe([this] { OnLoadingBegan(); });
    _progress = SceneLoaderEvents::LoadingProgressChanged.Subscribe([this](float p) { _currentProgress = p; });
    _completed = SceneLoaderEvents::LoadingCompleted.Subscribe([this] { OnLoadingCompleted(); });
}

void UI_LoadingScreen::OnDestroy() {
    SceneLoaderEvents::LoadingBegan.Unsubscribe(_began);
    SceneLoaderEvents::LoadingProgressChanged.Unsubscribe(_progress);
    SceneLoaderEvents::LoadingCompleted.Unsubscribe(_completed);
}

void UI_LoadingScreen::OnLoadingBegan() {
    // A fade left over from the previous load must not hide this one.
    StopRoutine(_disappearing);
    // The routine ends as soon as it has created the tween, so stopping it cancels just the wait;
    // a fade already running needs its own Kill.
    _fade.Kill();
    SetShown(true);
    _currentProgress = 0;
    // An earlier fade may have left the alpha at 0, and the object would then be active but
    // invisible.
    if (_backgroundImage) _backgroundImage->SetAlpha(1);
}

void UI_LoadingScreen::Update() {
    if (!IsShown() || !_progressFill) return;
    const float fill = _progressFill->fillAmount();
    // At the default speed of 1.5, a frame of 0.02 s adds 0.03. A step past the target is set back
    // by the other branch on the next frame; that branch also drops the fill at once when a new
    // load resets the progress.
    if (_currentProgress > fill) _progressFill->SetFillAmount(fill + _progressSpeed * engine::Time::deltaTime());
    else _progressFill->SetFillAmount(_currentProgress);
}

void UI_LoadingScreen::OnLoadingCompleted() {
    _currentProgress = 1;
    if (gameObject().activeInHierarchy()) _disappearing = StartRoutine(Disappear());
}

engine::Routine UI_LoadingScreen::Disappear() {
    co_await engine::WaitSeconds(_disappearDelay);
    if (!_backgroundImage) {
        SetShown(false);
        co_return;
    }
    engine::CanvasGroup* group = _backgroundImage.get();
    _fade = engine::Tween::To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
                              _fadeDuration)
                .SetTarget(group)
                .OnComplete([this] { SetShown(false); });
}
