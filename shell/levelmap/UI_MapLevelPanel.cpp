/*
 * Fills in and shows a level's panel, and loads that level when its button is pressed. Open must
 * come first, since EnterLevel and OpenLevel load the level it stored.
 */
#include "shell/levelmap/UI_MapLevelPanel.h"

#include "engine/core/GameObject.h"
#include "shell/LevelManager.h"
#include "shell/widgets/DesignerFormat.h"

void UI_MapLevelPanel::Open(int level) {
    _level = level;
    SetLevelText(level);
    if (_panel) _panel->SetActive(true);
}

void UI_MapLevelPanel::Close() {
    if (_panel) _panel->SetActive(false);
}

void UI_MapLevelPanel::SetLevelText(int level) {
    if (_levelText) _levelText->SetText(FormatDesignerText(_levelTextFormat, level));
}

void UI_EnterableMapLevelPanel::EnterLevel() { LevelManager::LoadLevel(_level); }

void UI_OpenableMapLevelPanel::OpenLevel() { LevelManager::LoadLevel(_level); }
