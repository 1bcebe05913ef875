#pragma once
// A data asset: shared state authored as a file under content/ and loaded
// once for the whole run. Game code refers to assets by plain pointer.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class DataAsset : public Object {
public:
    // Path under content/, as files refer to it ("assets/settings/game_settings.json").
    const std::string& assetPath() const { return _assetPath; }
    void SetAssetPath(std::string path) { _assetPath = std::move(path); }

    // Called once the asset's fields are read (at load), as an asset is enabled.
    virtual void OnEnable() {}

protected:
    DataAsset() = default;

private:
    std::string _assetPath;
};

}  // namespace engine
