/*
 * Links the level buttons to the panels they open. Awake gathers the panels and gives each button
 * this object; a button's call then ends in OpenPanel.
 */
#include "shell/levelmap/UI_MapPanel.h"

#include "engine/core/GameObject.h"
#include "shell/levelmap/UI_MapLevelButton.h"

void UI_MapPanel::Awake() {
    _mapLevelPanels.clear();
    for (const engine::Ref<UI_MapLevelPanel>* panel :
         {&_activeLevelPanel, &_upcomingLevelPanel, &_enterableLevelPanel, &_openableLevelPanel})
        if (*panel) _mapLevelPanels.push_back(*panel);
    if (!_mapLevelButtonHolder) return;
    for (UI_MapLevelButton* button : _mapLevelButtonHolder->gameObject().GetComponentsInChildren<UI_MapLevelButton>(true))
        button->Init(this);
}

void UI_MapPanel::OpenPanel(UI_MapLevelPanel* panel, int level) {
    // Closing the rest first keeps an earlier level's panel from staying up beside the new one.
    CloseAllPanels();
    ToggleMapView(false);
    if (panel) panel->Open(level);
}

// Leaves the map hidden; ToggleMapView(true) brings it back.
void UI_MapPanel::CloseAllPanels() {
    for (const engine::Ref<UI_MapLevelPanel>& panel : _mapLevelPanels)
        if (panel) panel->Close();
}

void UI_MapPanel::ToggleMapView(bool open) {
    if (_mapView) _mapView->SetActive(open);
    if (_panelHolder) _panelHolder->SetActive(!open);
}
