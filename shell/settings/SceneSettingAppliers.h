#pragma once
// Appliers that change scene objects: blend-shape weights, the camera zoom
// multiplier, which object of a list is shown, an editor-wired int
// callback, and renderer colours from a colour range.
#include <string>
#include <vector>

#include "core/values/ValueAsset.h"
#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "shell/settings/ColorsHolder.h"
#include "shell/settings/SettingApplierBase.h"

class BlendShapeApplier : public SettingApplierBase {
public:
    void SettingUpdated(const std::string& value) override;
    static void Reflect(engine::TypeBuilder<BlendShapeApplier>& t) {
        t.Base<SettingApplierBase>("SettingApplierBase")
            .Field("_index", &BlendShapeApplier::_index)
            .Field("_skinnedMeshList", &BlendShapeApplier::_skinnedMeshList);
    }

private:
    int _index = 0;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _skinnedMeshList;
};

// Writes the zoom multiplier that the gameplay camera turns into its field of view.
class CameraZoomSettingApplier : public SettingApplierBase {
public:
    void SettingUpdated(const std::string& value) override;
    void SetMultiplier(FloatAsset* multiplier) { _multiplier = multiplier; }
    static void Reflect(engine::TypeBuilder<CameraZoomSettingApplier>& t) {
        t.Base<SettingApplierBase>("SettingApplierBase").Field("_multiplier", &CameraZoomSettingApplier::_multiplier);
    }

private:
    FloatAsset* _multiplier = nullptr;
};

// Object i is shown exactly when the index value is i.
class SceneObjectListActivationApplier : public SettingApplierBase {
public:
    void SettingUpdated(const std::string& value) override;
    static void Reflect(engine::TypeBuilder<SceneObjectListActivationApplier>& t) {
        t.Base<SettingApplierBase>("SettingApplierBase")
            .Field("_sceneObjectList", &SceneObjectListActivationApplier::_sceneObjectList);
    }

private:
    std::vector<engine::Ref<engine::GameObject>> _sceneObjectList;
};

class IntValueUpdatedApplier : public SettingApplierBase {
public:
    void SettingUpdated(const std::string& value) override;
    static void Reflect(engine::TypeBuilder<IntValueUpdatedApplier>& t) {
        t.Base<SettingApplierBase>("SettingApplierBase").Field("_valueUpdated", &IntValueUpdatedApplier::_valueUpdated);
    }

private:
    engine::CallbackList<int> _valueUpdated;
};

// Recolours each renderer's own material instance, leaving the shared material alone.
class RendererColorApplier : public SettingApplierBase {
public:
    void SettingUpdated(const std::string& value) override;
    void Setup(ColorsHolder* colors, std::vector<engine::Ref<engine::Renderer>> renderers) {
        _colorsHolder = colors;
        _rendererList = std::move(renderers);
    }
    static void Reflect(engine::TypeBuilder<RendererColorApplier>& t) {
        t.Base<SettingApplierBase>("SettingApplierBase")
            .Field("_colorsHolder", &RendererColorApplier::_colorsHolder)
            .Field("_rendererList", &RendererColorApplier::_rendererList);
    }

private:
    ColorsHolder* _colorsHolder = nullptr;
    std::vector<engine::Ref<engine::Renderer>> _rendererList;
};
