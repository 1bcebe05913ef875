#pragma once
// Loads data assets and templates from the content folder, once each, and
// keeps them for the whole run. Paths are relative to the content folder.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetProvider.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Serde.h"
#include "engine/core/Template.h"
#include "engine/platform/Json.h"

namespace engine {

// Reads and parses a JSON file; ContentError names the file and the place of a syntax error.
Json ReadJsonFile(const std::filesystem::path& file, std::string_view displayName = {});

class AssetDatabase final : public AssetProvider {
public:
    explicit AssetDatabase(std::filesystem::path contentRoot);

    // $TYCOON_CONTENT, else ./content, else the content folder beside the executable.
    static std::filesystem::path DefaultContentRoot();

    const std::filesystem::path& root() const { return _root; }

    // An asset file is {"type": "RegisteredAssetType", "fields": {...}}, or a
    // media file (image, model, sound) read by the loader of its extension.
    DataAsset& LoadAsset(std::string_view path) override;
    const Template& LoadTemplate(std::string_view path) override;
    template <class T> T& Load(std::string_view path) {
        DataAsset& asset = LoadAsset(path);
        if (auto* typed = dynamic_cast<T*>(&asset)) return *typed;
        throw ContentError(std::string(path) + ": the asset is not of the expected type");
    }
    // The loaded assets of type T, by path.
    template <class T> std::vector<T*> LoadedOfType() const {
        std::vector<std::pair<std::string, T*>> found;
        for (const auto& [path, asset] : _assets)
            if (auto* typed = dynamic_cast<T*>(asset.get())) found.emplace_back(path, typed);
        std::sort(found.begin(), found.end());
        std::vector<T*> out;
        for (auto& entry : found) out.push_back(entry.second);
        return out;
    }
    // Adds an asset built in code under a path, as if it had been loaded.
    void Add(std::string path, std::unique_ptr<DataAsset> asset);

    // Reads a non-JSON asset file; throws ContentError naming `path` when the
    // file can't be read. Modules install one per extension (".png", ".glb").
    using FileLoader = std::function<std::unique_ptr<DataAsset>(const std::filesystem::path& file,
                                                                const std::string& path)>;
    static void SetFileLoader(std::string extension, FileLoader loader);

    Json ReadJson(std::string_view path) const;
    std::filesystem::path Resolve(std::string_view path) const;

private:
    std::filesystem::path _root;
    std::unordered_map<std::string, std::unique_ptr<DataAsset>> _assets;
    std::unordered_map<std::string, std::unique_ptr<Template>> _templates;
};

}  // namespace engine
