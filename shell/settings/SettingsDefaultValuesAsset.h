#pragma once
// Where the settings' keys and defaults come from: assets of key/default
// pairs, gathered by one list holder. The keys of all listed assets together
// are the settings the store knows.
#include <string>
#include <vector>

#include "core/editor/EditorOnlySingletonAsset.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

class SettingsDefaultValuesAsset : public EditorOnlySingletonAsset<SettingsDefaultValuesAsset> {
public:
    struct StringToStringMapping {
        std::string Key;
        std::string Value;  // the default, in the setting's text encoding
        static void Reflect(engine::TypeBuilder<StringToStringMapping>& t) {
            t.Field("Key", &StringToStringMapping::Key).Field("Value", &StringToStringMapping::Value);
        }
    };

    std::vector<StringToStringMapping> Strings;

    static void Reflect(engine::TypeBuilder<SettingsDefaultValuesAsset>& t) {
        t.Field("Strings", &SettingsDefaultValuesAsset::Strings);
    }
};

class SettingsDefaultValuesAssetListHolder : public engine::DataAsset {
public:
    std::vector<SettingsDefaultValuesAsset*> SettingsDefaultValuesAssetList;

    static void Reflect(engine::TypeBuilder<SettingsDefaultValuesAssetListHolder>& t) {
        t.Field("SettingsDefaultValuesAssetList", &SettingsDefaultValuesAssetListHolder::SettingsDefaultValuesAssetList);
    }
};
