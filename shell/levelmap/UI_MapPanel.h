#pragma once
// The level-select map: one button per map level, and the panels a button
// opens for its level (the level being played, the next one, one that may be
// entered, one that may be opened).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "shell/levelmap/UI_MapLevelPanel.h"

class UI_MapPanel : public engine::Behaviour {
public:
    // Collects the level panels that are set and hands itself to every level button.
    void Awake() override;

    // Closes every level panel, swaps the map for the panel holder and opens `panel` for the level.
    void OpenPanel(UI_MapLevelPanel* panel, int level);
    void OpenActiveLevelPanel(int level) { OpenPanel(_activeLevelPanel.get(), level); }
    void OpenUpcomingLevelPanel(int level) { OpenPanel(_upcomingLevelPanel.get(), level); }
    void OpenEnterableLevelPanel(int level) { OpenPanel(_enterableLevelPanel.get(), level); }
    void OpenOpenableLevelPanel(int level) { OpenPanel(_openableLevelPanel.get(), level); }
    void CloseAllPanels();
    // True shows the map and hides the panel holder; false the other way round.
    void ToggleMapView(bool open);

    static void Reflect(engine::TypeBuilder<UI_MapPanel>& t) {
        t.Field("_mapLevelButtonHolder", &UI_MapPanel::_mapLevelButtonHolder)
            .Field("_mapView", &UI_MapPanel::_mapView)
            .Field("_panelHolder", &UI_MapPanel::_panelHolder)
            .Field("_activeLevelPanel", &UI_MapPanel::_activeLevelPanel)
            .Field("_upcomingLevelPanel", &UI_MapPanel::_upcomingLevelPanel)
            .Field("_enterableLevelPanel", &UI_MapPanel::_enterableLevelPanel)
            .Field("_openableLevelPanel", &UI_MapPanel::_openableLevelPanel)
            .Method("CloseAllPanels", &UI_MapPanel::CloseAllPanels)
            .Method("ToggleMapView", &UI_MapPanel::ToggleMapView);
    }

private:
    engine::Ref<engine::Transform> _mapLevelButtonHolder;
    engine::Ref<engine::GameObject> _mapView;
    engine::Ref<engine::GameObject> _panelHolder;
    engine::Ref<UI_MapLevelPanel> _activeLevelPanel;
    engine::Ref<UI_MapLevelPanel> _upcomingLevelPanel;
    engine::Ref<UI_MapLevelPanel> _enterableLevelPanel;
    engine::Ref<UI_MapLevelPanel> _openableLevelPanel;
    std::vector<engine::Ref<UI_MapLevelPanel>> _mapLevelPanels;
};
