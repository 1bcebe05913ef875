#pragma once
// A flag that turns dirty, and clean again after `_timeToClean` seconds of
// cleaning (whatever cleans it calls Cleaning() each frame); its display
// shows a panel with a fill from 0 to 1 while it is dirty.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class ICleanable {
public:
    virtual ~ICleanable() = default;
    virtual engine::Event<>& GotClean() = 0;
    virtual engine::Event<>& GotDirty() = 0;
    // The fill, 0 to 1.
    virtual engine::Event<float>& BeingCleaned() = 0;
    virtual void GetClean() = 0;
    virtual void GetDirty() = 0;
    virtual void Cleaning() = 0;
    virtual bool IsClean() const = 0;
};

class Cleanable : public engine::Behaviour, public ICleanable {
public:
    engine::Event<>& GotClean() override { return _gotClean; }
    engine::Event<>& GotDirty() override { return _gotDirty; }
    engine::Event<float>& BeingCleaned() override { return _beingCleaned; }
    void GetClean() override;
    void GetDirty() override;
    // A time to clean of 0 or less cleans in one call.
    void Cleaning() override;
    bool IsClean() const override { return _isClean; }
    float CurrentProgress() const { return _currentProgress; }

    static void Reflect(engine::TypeBuilder<Cleanable>& t) {
        t.Implements("ICleanable")
            .Field("_timeToClean", &Cleanable::_timeToClean)
            .Field("_isClean", &Cleanable::_isClean)
            .Method("GetClean", &Cleanable::GetClean)
            .Method("GetDirty", &Cleanable::GetDirty)
            .Method("Cleaning", &Cleanable::Cleaning);
    }

private:
    float _timeToClean = 1;
    float _currentProgress = 0;
    bool _isClean = true;
    engine::Event<> _gotClean, _gotDirty;
    engine::Event<float> _beingCleaned;
};

class CleanableProgressDisplay : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void ShowPanel();
    void HidePanel();
    void ProgressFiller(float progress);

    static void Reflect(engine::TypeBuilder<CleanableProgressDisplay>& t) {
        t.Field("_panel", &CleanableProgressDisplay::_panel).Field("_filler", &CleanableProgressDisplay::_filler);
    }

private:
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Image> _filler;
    engine::Ref<engine::Component> _cleanable;
    engine::EventHandle _dirtyHandle, _cleanHandle, _cleaningHandle;
};
