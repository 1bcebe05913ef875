/*
 * Decodes a setting's text into a number or index and pushes the result straight to scene objects,
 * a value asset or callbacks. The base class calls SettingUpdated at start and again on a change,
 * and nothing is cached, so a repeated value is applied again. Empty list entries are skipped; a
 * missing multiplier or colour holder logs a warning and changes nothing.
 */
#include "shell/settings/SceneSettingAppliers.h"

#include "core/services/ZanthLogger.h"
#include "shell/settings/SettingValueText.h"

void BlendShapeApplier::SettingUpdated(const std::string& value) {
    const float weight = SettingValueText::ReadNumber(value);
    for (const auto& mesh : _skinnedMeshList)
        if (mesh) mesh->SetBlendShapeWeight(_index, weight);
}

void CameraZoomSettingApplier::SettingUpdated(const std::string& value) {
    if (!_multiplier) {
        ZanthLogger::LogWarning("CameraZoomSettingApplier on " + gameObject().name() + " has no multiplier asset", this);
        return;
    }
    _multiplier->SetValue(SettingValueText::ReadNumber(value));
}

// With three objects, "1" activates the middle one and deactivates the others. Unreadable text
// reads as -1, which matches no position, so the whole list is hidden.
void SceneObjectListActivationApplier::SettingUpdated(const std::string& value) {
    const int index = SettingValueText::ReadIndex(value);
    for (size_t i = 0; i < _sceneObjectList.size(); ++i)
        if (auto* go = _sceneObjectList[i].get()) go->SetActive(static_cast<int>(i) == index);
}

void IntValueUpdatedApplier::SettingUpdated(const std::string& value) {
    _valueUpdated.Invoke(SettingValueText::ReadIndex(value));
}

void RendererColorApplier::SettingUpdated(const std::string& value) {
    if (!_colorsHolder) {
        ZanthLogger::LogWarning("RendererColorApplier on " + gameObject().name() + " has no colour range", this);
        return;
    }
    const engine::Color color = _colorsHolder->LerpedColor(SettingValueText::ReadNumber(value));
    for (const auto& renderer : _rendererList)
        if (renderer)
            if (engine::Material* own = renderer->material()) own->SetColor(color);
}
