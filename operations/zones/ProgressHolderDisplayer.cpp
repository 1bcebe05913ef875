/*
 * Passes a progress holder's events on to a fill image and a completion effect. Awake subscribes
 * and OnDestroy unsubscribes, if the holder is still there.
 */
#include "operations/zones/ProgressHolderDisplayer.h"

#include "engine/core/GameObject.h"

void ProgressHolderDisplayer::Awake() {
    if (auto* holder = GetComponentInParent<IProgressHolder>(true)) {
        _progressHolder.Reset(dynamic_cast<engine::Component*>(holder));
        _progressHandle = holder->OnProgressChanged().Subscribe([this](float ratio) { UpdateProgress(ratio); });
        _completedHandle = holder->OnCompleted().Subscribe([this] { AnimateCompletion(); });
    }
    // Looked up apart from the progress holder, so the icon may come from a different object. It
    // is read once here, and a later change of icon is not followed.
    if (auto* iconHolder = GetComponentInParent<IIconHolder>(true); iconHolder && _iconImageReference)
        _iconImageReference->SetSprite(iconHolder->Icon());
}

void ProgressHolderDisplayer::OnDestroy() {
    if (auto* holder = dynamic_cast<IProgressHolder*>(_progressHolder.get())) {
        holder->OnProgressChanged().Unsubscribe(_progressHandle);
        holder->OnCompleted().Unsubscribe(_completedHandle);
    }
}

void ProgressHolderDisplayer::UpdateProgress(float ratio) {
    if (_fillImageReference) _fillImageReference->SetFillAmount(ratio);
}

void ProgressHolderDisplayer::AnimateCompletion() {
    if (_effects) _effects->Animate();
}
