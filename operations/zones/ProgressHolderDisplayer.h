#pragma once
// A world display of the nearest progress holder on its object or a parent:
// a fill image that follows the progress, the holder's icon, and an effect
// played at each completion.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "operations/zones/IProgressHolder.h"
#include "shell/uifx/UIFXController.h"

class ProgressHolderDisplayer : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    void UpdateProgress(float ratio);
    void AnimateCompletion();

    static void Reflect(engine::TypeBuilder<ProgressHolderDisplayer>& t) {
        t.Field("_iconImageReference", &ProgressHolderDisplayer::_iconImageReference)
            .Field("_fillImageReference", &ProgressHolderDisplayer::_fillImageReference)
            .Field("_effects", &ProgressHolderDisplayer::_effects);
    }

private:
    engine::Ref<engine::Image> _iconImageReference;
    engine::Ref<engine::Image> _fillImageReference;
    engine::Ref<UIFXController> _effects;
    // The holder as a component, so a holder that went first is not touched.
    engine::Ref<engine::Component> _progressHolder;
    engine::EventHandle _progressHandle, _completedHandle;
};
