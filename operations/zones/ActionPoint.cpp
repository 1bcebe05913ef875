#include "operations/zones/ActionPoint.h"

#include "engine/loop/Time.h"

namespace {
// Progress over a goal; a goal of 0 or less counts as reached by any progress.
float Ratio(float progress, float goal) { return goal > 0 ? progress / goal : (progress > 0 ? 1.0f : 0.0f); }
}  // namespace

void ActionPoint::SetProgress(float value) {
    _progress = value;
    _onProgressChanged.Raise(Ratio(_progress, _actionInterval));
}

void ActionPoint::UnregisterStaff(engine::GameObject& object) {
    _enteredStaffs.Remove(object);
    if (_resetOnExit && _enteredStaffs.Empty()) SetProgress(0);
}

void ActionPoint::Update() {
    if (_isPaused || (!_withoutStaff && _enteredStaffs.Empty())) return;
    SetProgress(_progress + engine::Time::deltaTime());
    if (_progress > _actionInterval) {
        _response.Invoke();
        _onCompleted.Raise();
        SetProgress(0);
    }
}
