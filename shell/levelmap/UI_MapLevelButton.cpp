/*
 * Shows one level's state on the map and passes clicks on. Refresh compares the button's level
 * with the active and last levels from LevelManager, combines that with the opened and implemented
 * flags, and switches the indicator objects. Nothing here refreshes by itself, so Refresh has to
 * be called again after a level or flag changes. The click handlers open the matching panel of the
 * map, while the Temp_ ones load the level directly.
 */
#include "shell/levelmap/UI_MapLevelButton.h"

#include "engine/core/GameObject.h"
#include "shell/LevelManager.h"
#include "shell/levelmap/UI_MapPanel.h"

namespace {
// Without a level manager (a map shown outside the game's start scene) no level is active or unlocked.
int ActiveLevel() { return LevelManager::Instance() ? LevelManager::GetActiveLevel() : 0; }
int LastLevel() { return LevelManager::Instance() ? LevelManager::GetLastLevel() : 0; }
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

bool UI_MapLevelButton::IsActive() const { return _level == ActiveLevel(); }
// With level 3 active, level 4 is upcoming. Without a level manager the active level counts as 0,
// so level 1 is.
bool UI_MapLevelButton::IsUpcoming() const { return _level == ActiveLevel() + 1; }
// With a last level of 5, levels up to 5 are unlocked and 6 is not.
bool UI_MapLevelButton::IsUnlocked() const { return LastLevel() >= _level; }

void UI_MapLevelButton::Refresh() {
    // Everything goes off first, because the block below is skipped for a level that is not
    // implemented and would leave old indicators showing.
    for (const auto* object : {&_activeLevelIndicator, &_upcomingLevelIndicator, &_enterableLevelIndicator,
                               &_openableLevelIndicator, &_stateShapeObject})
        Show(*object, false);
    const bool active = IsActive();
    const bool unlocked = IsUnlocked();
    if (t_isImplemented) {
        Show(_stateShapeObject, unlocked);
        Show(_openableLevelIndicator, !t_isOpened && unlocked);
        // Opened is enough here, whether or not the level is unlocked; the active level is left
        // out because it has its own indicator.
        Show(_enterableLevelIndicator, t_isOpened && !active);
        Show(_activeLevelIndicator, active);
    }
    // Outside the implemented check, so a level that is not implemented can still show as
    // upcoming.
    Show(_upcomingLevelIndicator, IsUpcoming());
}

void UI_MapLevelButton::OnActiveLevelClick() {
    // Without a map panel the click does nothing.
    if (_mapPanel) _mapPanel->OpenActiveLevelPanel(_level);
}
void UI_MapLevelButton::OnUpcomingLevelClick() {
    if (_mapPanel) _mapPanel->OpenUpcomingLevelPanel(_level);
}
void UI_MapLevelButton::OnEnterableLevelClick() {
    if (_mapPanel) _mapPanel->OpenEnterableLevelPanel(_level);
}
void UI_MapLevelButton::OnOpenableLevelClick() {
    if (_mapPanel) _mapPanel->OpenOpenableLevelPanel(_level);
}
// Needs no map panel, and checks neither the opened nor the unlocked state.
void UI_MapLevelButton::Temp_OnActiveLevelClick() { LevelManager::LoadLevel(_level); }
void UI_MapLevelButton::Temp_OnEntreableLevelClick() { LevelManager::LoadLevel(_level); }

void UI_MapLevelButton::Reflect(engine::TypeBuilder<UI_MapLevelButton>& t) {
    t.Field("t_isOpened", &UI_MapLevelButton::t_isOpened)
        .Field("t_isImplemented", &UI_MapLevelButton::t_isImplemented)
        .Field("_level", &UI_MapLevelButton::_level)
        .Field("_activeLevelIndicator", &UI_MapLevelButton::_activeLevelIndicator)
        .Field("_upcomingLevelIndicator", &UI_MapLevelButton::_upcomingLevelIndicator)
        .Field("_enterableLevelIndicator", &UI_MapLevelButton::_enterableLevelIndicator)
        .Field("_openableLevelIndicator", &UI_MapLevelButton::_openableLevelIndicator)
        .Field("_stateShapeObject", &UI_MapLevelButton::_stateShapeObject)
        .Field("_mapPanel", &UI_MapLevelButton::_mapPanel)
        .Method("Refresh", &UI_MapLevelButton::Refresh)
        .Method("OnActiveLevelClick", &UI_MapLevelButton::OnActiveLevelClick)
        .Method("OnUpcomingLevelClick", &UI_MapLevelButton::OnUpcomingLevelClick)
        .Method("OnEnterableLevelClick", &UI_MapLevelButton::OnEnterableLevelClick)
        .Method("OnOpenableLevelClick", &UI_MapLevelButton::OnOpenableLevelClick)
        .Method("Temp_OnActiveLevelClick", &UI_MapLevelButton::Temp_OnActiveLevelClick)
        .Method("Temp_OnEntreableLevelClick", &UI_MapLevelButton::Temp_OnEntreableLevelClick);
}
