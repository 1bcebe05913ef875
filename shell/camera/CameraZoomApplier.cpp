#include "shell/camera/CameraZoomApplier.h"

#include "core/services/ZanthLogger.h"

void CameraZoomApplier::OnEnable() {
    if (!_multiplier) return;
    _changed = _multiplier->ValueChanged.Subscribe([this](float value) { Apply(value); });
    // The multiplier asset outlives the level: a level loaded later sees no
    // change event for a zoom chosen earlier, so the current value applies now.
    Apply(_multiplier->Value());
}

void CameraZoomApplier::OnDisable() {
    if (_multiplier) _multiplier->ValueChanged.Unsubscribe(_changed);
}

void CameraZoomApplier::Apply(float multiplier) {
    if (!_virtualCamera) return;
    // An unreadable zoom setting reads as -1; a field of view must stay positive.
    if (multiplier <= 0) {
        ZanthLogger::LogWarning("Zoom multiplier " + std::to_string(multiplier) + " on " + gameObject().name() +
                                    " is not positive; the field of view stays",
                                this);
        return;
    }
    _virtualCamera->SetFieldOfView(_defaultFOV * multiplier);
}
