#pragma once
// An on/off control with an optional group in which at most one is on
// (exactly one unless the group allows switching all off). Its mark graphic
// shows while it is on. onValueChanged carries the new state.
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return _isOn; }
    // Sets the state and notifies onValueChanged when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return _group.get(); }
    // Moves the toggle to another group (or none).
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return _graphic.get(); }
    void SetGraphic(Graphic* g);

    CallbackList<bool>& onValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<Toggle>& t);

private:
    void Set(bool on, bool notify);
    void ShowMark();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    CallbackList<bool> _onValueChanged;
    // The group this toggle is registered with; a Ref, as the group may go first.
    Ref<ToggleGroup> _registeredGroup;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool v) { _allowSwitchOff = v; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // The registered toggles, in registration order.
    const std::vector<Toggle*>& toggles() const { return _toggles; }

    // Before the first frame: with switching off disallowed one toggle is on;
    // of several on, the first stays on.
    void Start() override;
    void EnsureValidState();

    static void Reflect(TypeBuilder<ToggleGroup>& t);

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void NotifyToggleOn(Toggle& on, bool notify);

    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;
};

}  // namespace engine
