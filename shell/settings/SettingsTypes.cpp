/*
 * Adds the settings store, its default-value assets, the colour holder and the appliers to the
 * shared type registry, each under a text name. The names are plain literals, so renaming a class
 * in C++ does not change the name it is registered under. A new applier needs its own entry here
 * as well as a Reflect method.
 */
#include "shell/settings/SettingsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "shell/settings/ColorsHolder.h"
#include "shell/settings/RenderSettingAppliers.h"
#include "shell/settings/SceneSettingAppliers.h"
#include "shell/settings/SettingsDatabase.h"

void RegisterShellSettingsTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    // The nested pair type is registered under its owner's name and a dot.
    registry.Add<SettingsDefaultValuesAsset::StringToStringMapping>("SettingsDefaultValuesAsset.StringToStringMapping");
    registry.Add<SettingsDefaultValuesAsset>("SettingsDefaultValuesAsset");
    registry.Add<SettingsDefaultValuesAssetListHolder>("SettingsDefaultValuesAssetListHolder");
    registry.Add<SettingsDatabase>("SettingsDatabase");
    registry.Add<ColorsHolder>("ColorsHolder");
    // Abstract, but registered under the same text that the appliers' Reflect methods pass to
    // Base.
    registry.Add<SettingApplierBase>("SettingApplierBase");
    registry.Add<BlendShapeApplier>("BlendShapeApplier");
    registry.Add<CameraZoomSettingApplier>("CameraZoomSettingApplier");
    registry.Add<FpsSettingApplier>("FpsSettingApplier");
    registry.Add<FpsSettingApplierOLD>("FpsSettingApplierOLD");
    registry.Add<SceneObjectListActivationApplier>("SceneObjectListActivationApplier");
    registry.Add<IntValueUpdatedApplier>("IntValueUpdatedApplier");
    registry.Add<RendererColorApplier>("RendererColorApplier");
    registry.Add<RenderPipelineSettingApplierBase>("RenderPipelineSettingApplierBase");
    registry.Add<RenderScaleSettingApplier>("RenderScaleSettingApplier");
    registry.Add<ShadowsSettingApplier>("ShadowsSettingApplier");
}
