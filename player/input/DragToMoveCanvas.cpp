/*
 * Start reads the saved flag and Update writes it on the first press; either way the object is
 * then deactivated, which also ends its updates.
 */
#include "player/input/DragToMoveCanvas.h"

#include "core/save/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

void DragToMoveCanvas::Start() {
    bool touched = false;
    if (SaveManager::TryDownload(SAVE_KEY, touched, 0) && touched) {
        _touched = true;
        gameObject().SetActive(false);
    }
}

void DragToMoveCanvas::Update() {
    if (_touched || !engine::Input::anyKeyDown()) return;
    SaveManager::Upload(SAVE_KEY, true, 0);
    _touched = true;
    gameObject().SetActive(false);
}
