#pragma once
// Where data assets and templates come from; the asset database implements
// it over content/, tests may supply their own.
#include <string_view>

namespace engine {

class DataAsset;
class Template;

class AssetProvider {
public:
    virtual ~AssetProvider() = default;
    // Both throw ContentError naming the file when it can't be read.
    virtual DataAsset& LoadAsset(std::string_view path) = 0;
    virtual const Template& LoadTemplate(std::string_view path) = 0;
};

}  // namespace engine
