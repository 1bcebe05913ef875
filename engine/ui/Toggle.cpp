/*
 * Switches toggles on and off and keeps the toggles of a group exclusive. A click or setter ends
 * in Toggle::Set, which asks the group whether a switch-off is allowed and has it switch the
 * others off through their own Set. Enabled toggles register with their group and leave it when
 * disabled, so the group's rules cover just the registered ones. The group holds plain pointers,
 * which makes unregistering before a toggle goes away essential.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

// ---- Toggle ----------------------------------------------------------------------

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // Also ends the recursion through the group: toggles that are already off return here.
    if (_isOn == on) return;
    // Stored before the group is asked, because AnyTogglesOn reads isOn() of this toggle too.
    _isOn = on;
    ToggleGroup* group = isActiveAndEnabled() ? _group.get() : nullptr;
    if (group && group->isActiveAndEnabled()) {
        // A group that may not be all off keeps its last toggle on.
        if (_isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
            // For a refused switch-off this puts the state back. It must be on before
            // NotifyToggleOn runs, so that the others see one toggle on and are allowed to go off.
            _isOn = true;
            // The others go off, and send their callbacks, before this toggle sends its own.
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowMark();
    // Refused switch-offs leave the state as it was: nothing changed, nothing to tell.
    if (notify && _isOn == on) _onValueChanged.Invoke(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the group it is actually registered with, which is none while the toggle is disabled,
    // even if _group is set.
    if (ToggleGroup* g = _registeredGroup.get()) g->Unregister(*this);
    _registeredGroup.Reset();
    _group.Reset(group);
    // A disabled toggle just remembers the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        _registeredGroup.Reset(group);
        // A toggle that joins while on takes over: the group's other toggles are switched off.
        if (_isOn) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    _graphic.Reset(g);
    ShowMark();
}

void Toggle::ShowMark() {
    Graphic* mark = _graphic.get();
    if (!mark) return;
    // Changes alpha alone, so the red, green and blue of a tint set elsewhere survive.
    Color tint = mark->rendererTint();
    tint.a = _isOn ? 1.0f : 0.0f;
    mark->SetRendererTint(tint);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowMark();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.get()) {
        // _group may have been filled through reflection without SetGroup, so registration is done
        // here as well.
        group->Register(*this);
        _registeredGroup.Reset(group);
        if (_isOn) group->NotifyToggleOn(*this, true);
    }
    ShowMark();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _registeredGroup.get()) g->Unregister(*this);
    _registeredGroup.Reset();
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    // After OnDisable the reference is already empty and this does nothing; it covers a toggle
    // destroyed while still registered.
    if (ToggleGroup* g = _registeredGroup.get()) g->Unregister(*this);
    _registeredGroup.Reset();
}

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>("Selectable")
        .Implements("IPointerClickHandler")
        .Field("_isOn", &Toggle::_isOn)
        .Field("_group", &Toggle::_group)
        .Field("_graphic", &Toggle::_graphic)
        .Field("_onValueChanged", &Toggle::_onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

// ---- ToggleGroup ------------------------------------------------------------------

void ToggleGroup::Register(Toggle& t) {
    // Registering twice keeps one entry and its place; the order decides which toggle counts as
    // first.
    if (std::find(_toggles.begin(), _toggles.end(), &t) == _toggles.end()) _toggles.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) { std::erase(_toggles, &t); }

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    const std::vector<Toggle*> toggles = _toggles;  // switching off may unregister
    for (Toggle* t : toggles) {
        if (t == &on) continue;
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : _toggles)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : _toggles)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // With switching off disallowed, the last toggle on would refuse, so the rule is lifted for
    // the loop and then put back. The group stays all off afterwards until a toggle is set or
    // EnsureValidState runs.
    const bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    // Iterates over a copy, as callbacks may register or unregister toggles.
    const std::vector<Toggle*> toggles = _toggles;
    for (Toggle* t : toggles) {
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    _allowSwitchOff = allow;
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::EnsureValidState() {
    // With none on, the first registered toggle is switched on and its listeners are told.
    if (!_allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) _toggles.front()->SetIsOn(true);
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.size() <= 1) return;
    // With A off and B and C on, in that order, B stays on and C goes off. The one kept is on
    // throughout, so the group does not refuse the switch-offs.
    Toggle* first = on.front();
    for (Toggle* t : on)
        if (t != first) t->SetIsOn(false);
}

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) {
    t.Field("_allowSwitchOff", &ToggleGroup::_allowSwitchOff)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff)
        .Method("EnsureValidState", &ToggleGroup::EnsureValidState);
}

}  // namespace engine
