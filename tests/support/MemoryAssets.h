#pragma once
// Templates and data assets kept in memory under their paths, for worlds
// built in a test without a content folder.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AssetProvider.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"

namespace testing_support {

class MemoryAssets : public engine::AssetProvider {
public:
    engine::DataAsset& LoadAsset(std::string_view path) override { return *assets.at(std::string(path)); }
    const engine::Template& LoadTemplate(std::string_view path) override { return *templates.at(std::string(path)); }
    std::map<std::string, std::unique_ptr<engine::DataAsset>> assets;
    std::map<std::string, std::unique_ptr<engine::Template>> templates;
};

}  // namespace testing_support
