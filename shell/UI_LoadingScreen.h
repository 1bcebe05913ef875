#pragma once
// The overlay over a scene load: shown when loading begins, its fill follows
// the progress, and it fades out a moment after loading completes.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

class UI_LoadingScreen : public engine::Behaviour {
public:
    bool IsShown() const;
    void SetShown(bool shown);
    float CurrentProgress() const { return _currentProgress; }

    // Subscribes when created, so the first load of the first scene is covered.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<UI_LoadingScreen>& t) {
        t.Field("_loadingScreen", &UI_LoadingScreen::_loadingScreen)
            .Field("_backgroundImage", &UI_LoadingScreen::_backgroundImage)
            .Field("_progressFill", &UI_LoadingScreen::_progressFill)
            .Field("_disappearDelay", &UI_LoadingScreen::_disappearDelay)
            .Field("_fadeDuration", &UI_LoadingScreen::_fadeDuration)
            .Field("_progressSpeed", &UI_LoadingScreen::_progressSpeed);
    }

private:
    void OnLoadingBegan();
    void OnLoadingCompleted();
    engine::Routine Disappear();

    engine::Ref<engine::GameObject> _loadingScreen;
    engine::Ref<engine::CanvasGroup> _backgroundImage;
    engine::Ref<engine::Image> _progressFill;
    float _disappearDelay = 0.5f;
    float _fadeDuration = 0.5f;
    float _progressSpeed = 1.5f;
    float _currentProgress = 0;
    engine::EventHandle _began, _progress, _completed;
    engine::RoutineHandle _disappearing;
    engine::Tween _fade;
};
