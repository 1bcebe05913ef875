#pragma once
// A work zone: while a carrier stands in it (or always, `_withoutStaff`) and
// it is not paused, its progress grows with frame time; past the interval it
// fires its response and starts again. The hotel reception is one.
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "operations/zones/IProgressHolder.h"
#include "operations/zones/StaffList.h"

class ActionPoint : public engine::Behaviour, public IProgressHolder, public IIconHolder {
public:
    // An interval of 0 or less is one frame: the zone completes every frame someone works it.
    float Goal() const override { return _actionInterval; }
    float Progress() const override { return _progress; }
    void SetProgress(float value);
    engine::Event<float>& OnProgressChanged() override { return _onProgressChanged; }
    engine::Event<>& OnCompleted() override { return _onCompleted; }
    const engine::Sprite& Icon() const override { return _actionIcon; }

    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused) { _isPaused = paused; }
    int StaffCount() { return static_cast<int>(_enteredStaffs.Live().size()); }

    // Bound to the zone's trigger volume: enter and exit.
    void RegisterStaff(engine::GameObject& object) { _enteredStaffs.Add(object, false); }
    void UnregisterStaff(engine::GameObject& object);

    void Start() override { SetProgress(0); }
    void Update() override;
    // The trigger tells nobody about exits while the zone is off; re-enabled, it sees who is inside again.
    void OnDisable() override { _enteredStaffs.Clear(); }

    static void Reflect(engine::TypeBuilder<ActionPoint>& t) {
        t.Implements("IProgressHolder").Implements("IIconHolder")
            .Field("_actionIcon", &ActionPoint::_actionIcon)
            .Field("_actionInterval", &ActionPoint::_actionInterval)
            .Field("_response", &ActionPoint::_response)
            .Field("_withoutStaff", &ActionPoint::_withoutStaff)
            .Field("_resetOnExit", &ActionPoint::_resetOnExit)
            .Field("_isPaused", &ActionPoint::_isPaused)
            .Method("RegisterStaff", &ActionPoint::RegisterStaff)
            .Method("UnregisterStaff", &ActionPoint::UnregisterStaff);
    }

private:
    engine::Sprite _actionIcon;
    float _actionInterval = 1;
    engine::CallbackList<> _response;
    bool _withoutStaff = false;
    bool _resetOnExit = false;
    bool _isPaused = false;
    StaffList _enteredStaffs;
    float _progress = 0;
    engine::Event<float> _onProgressChanged;
    engine::Event<> _onCompleted;
};
