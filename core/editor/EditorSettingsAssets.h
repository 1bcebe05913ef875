#pragma once
// Editor-side settings assets; the game loads them like any asset and reads nothing.
#include "core/editor/EditorOnlySingletonAsset.h"
#include "engine/core/TypeRegistry.h"

class EditorSceneSettingsSO : public EditorOnlySingletonAsset<EditorSceneSettingsSO> {
public:
    static void Reflect(engine::TypeBuilder<EditorSceneSettingsSO>&) {}
};

class EditorStringDatabase : public EditorOnlySingletonAsset<EditorStringDatabase> {
public:
    static void Reflect(engine::TypeBuilder<EditorStringDatabase>&) {}
};
