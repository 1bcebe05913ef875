/*
 * Keeps a map from effect to icon and, beside it, the registry of kinds in use. AddEffect builds
 * an icon from the template, listens for its end and marks the kind. An icon that runs out reports
 * through its event to RemoveDisplay, which unmarks the kind, while RemoveEffect stops listening
 * first and so leaves the mark alone. ResetAll, run at a level switch, unmarks the kinds and
 * destroys the icons without their scale-down.
 */
#include "ads_shop/pickups/UI_DisplayableEffectService.h"

#include "ads_shop/schedule/RVsManager.h"
#include "core/services/ServiceLocator.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "shell/LevelManager.h"

using ZanthGames::Services::ServiceLocator;

namespace ZanthGames::Monetization::RewardedAds {

namespace {
// Null while there is no RVsManager instance; an icon added then runs normally but marks no kind.
InUseRVHolder* RunningKinds() { return RVsManager::HasInstance() ? RVsManager::Instance()->InUseRVsHolder() : nullptr; }
}  // namespace

void UI_DisplayableEffectService::OnEnable() {
    ServiceLocator::Register<IDisplayableEffectService>(this);
    _levelSwitchedHandle = LevelManager::LevelSwitched.Subscribe([this] { ResetAll(); });
}

void UI_DisplayableEffectService::OnDisable() {
    ServiceLocator::Unregister<IDisplayableEffectService>(this);
    LevelManager::LevelSwitched.Unsubscribe(_levelSwitchedHandle);
}

UI_DisplayableEffect* UI_DisplayableEffectService::DisplayOf(const IDisplayableEffect* effect) const {
    auto it = _displays.find(effect);
    return it == _displays.end() ? nullptr : it->second.icon.get();
}

void UI_DisplayableEffectService::AddEffect(const IDisplayableEffect* effect, RVType type) {
    if (!effect) return;
    // An effect has at most one entry, so a running icon is dropped first and the new one starts
    // with the full duration.
    RemoveEffect(effect, type);
    if (!_activeBoosterTemplate) {
        ZanthLogger::LogError("The effects bar has no icon template; the effect runs without an icon", this);
        return;
    }
    engine::GameObject& object = engine::Instantiate(*_activeBoosterTemplate, _activeBoostersCollector.get());
    auto* icon = object.GetComponent<UI_DisplayableEffect>();
    if (!icon) {
        ZanthLogger::LogError("The effects bar's icon template has no UI_DisplayableEffect", this);
        engine::Destroy(object);
        return;
    }
    icon->SetUpBoosterDisplay(effect, type);
    Display display{engine::Ref<UI_DisplayableEffect>(icon), type, RunningKinds(), {}};
    display.destroyedHandle =
        icon->Destroyed.Subscribe([this](const IDisplayableEffect* e, RVType t) { RemoveDisplay(e, t); });
    if (display.kinds) display.kinds->AddRVType(type);
    _displays[effect] = std::move(display);
}

void UI_DisplayableEffectService::RemoveEffect(const IDisplayableEffect* effect, RVType) {
    auto it = _displays.find(effect);
    if (it == _displays.end()) return;
    // The entry is moved out and erased before the icon ends, so the map no longer holds it while
    // Destroy runs.
    Display display = std::move(it->second);
    _displays.erase(it);
    // Replaced, not run out: the kind stays in use.
    if (UI_DisplayableEffect* icon = display.icon.get()) {
        icon->Destroyed.Unsubscribe(display.destroyedHandle);
        icon->Destroy();
    }
}

// Called from inside the icon's Destroyed event, before its scale-down. From then on DisplayOf
// returns null for the effect, though the icon is still shrinking.
void UI_DisplayableEffectService::RemoveDisplay(const IDisplayableEffect* effect, RVType type) {
    auto it = _displays.find(effect);
    if (it == _displays.end()) return;
    if (InUseRVHolder* kinds = it->second.kinds) kinds->RemoveRVType(type);
    if (UI_DisplayableEffect* icon = it->second.icon.get()) icon->Destroyed.Unsubscribe(it->second.destroyedHandle);
    _displays.erase(it);
}

void UI_DisplayableEffectService::ResetAll() {
    for (auto& [effect, display] : _displays) {
        // The icons go with the level, so their kinds stop counting as in use.
        if (display.kinds) display.kinds->RemoveRVType(display.type);
        if (UI_DisplayableEffect* icon = display.icon.get()) {
            icon->Destroyed.Unsubscribe(display.destroyedHandle);
            // Deletes the object directly instead of calling the icon's own Destroy, so no tween
            // or event follows.
            engine::Destroy(icon->gameObject());
        }
    }
    _displays.clear();
}

}  // namespace ZanthGames::Monetization::RewardedAds
