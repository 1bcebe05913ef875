/*
 * Turns content paths into cached objects: LoadAsset and LoadTemplate look in a map first and read
 * a file only on a miss. A media file goes to the loader of its extension; any other asset is
 * JSON, whose type comes from TypeRegistry and whose fields are read one by one. References inside
 * the fields come back into the same two methods through the read context. The maps own their
 * objects through unique_ptr, so returned references survive the growth of a map.
 */
#include "engine/assets/AssetDatabase.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/core/Serde.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Json ReadJsonFile(const std::filesystem::path& file, std::string_view displayName) {
    // The name is only for error messages; without one, the file's own path is used.
    const std::string name = displayName.empty() ? file.string() : std::string(displayName);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(name + ": can't open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // Readers of a value recurse; a file nested past any real content is refused first.
    constexpr int kMaxDepth = 512;
    if (!NestingWithin(std::string_view(text), kMaxDepth))
        throw ContentError(name + ": nests deeper than " + std::to_string(kMaxDepth) + " levels");
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {  // bad syntax, or a number out of range
        throw ContentError(name + ": not valid JSON (" + e.what() + ")");
    }
}

AssetDatabase::AssetDatabase(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

std::filesystem::path AssetDatabase::DefaultContentRoot() {
    // An empty variable counts as unset. A set one is returned without checking that the folder
    // exists.
    if (const char* env = std::getenv("TYCOON_CONTENT"); env && *env) return env;
    if (std::filesystem::exists("content/build.json")) return std::filesystem::absolute("content");
    char exe[4096];
    // readlink doesn't terminate its result, so one byte is kept back for the zero added below.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = '\0';
        // Climbs from the executable's folder: for /a/build/game it tries /a/build, then /a, and
        // stops before the root.
        for (auto dir = std::filesystem::path(exe).parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path())
            if (std::filesystem::exists(dir / "content/build.json")) return dir / "content";
    }
    // Nothing was found, but a path is still returned; the failure shows when a file is first
    // opened.
    return std::filesystem::absolute("content");
}

std::filesystem::path AssetDatabase::Resolve(std::string_view path) const {
    std::filesystem::path relative(path);
    // Normalised before the test, so "a/../../b" becomes "../b" and is refused, while "a/../b"
    // stays within the folder and passes.
    if (relative.is_absolute() || relative.lexically_normal().string().starts_with(".."))
        throw ContentError(std::string(path) + ": content paths are relative to the content folder");
    return _root / relative;
}

Json AssetDatabase::ReadJson(std::string_view path) const { return ReadJsonFile(Resolve(path), path); }

namespace {
std::unordered_map<std::string, AssetDatabase::FileLoader>& FileLoaders() {
    // Created on first use, so a loader can be installed at any point of startup. The table is
    // shared by all databases.
    static std::unordered_map<std::string, AssetDatabase::FileLoader> loaders;
    return loaders;
}
}  // namespace

void AssetDatabase::SetFileLoader(std::string extension, FileLoader loader) {
    // The extension includes its dot, as path::extension() returns it. A second loader for the
    // same extension replaces the first.
    FileLoaders()[std::move(extension)] = std::move(loader);
}

DataAsset& AssetDatabase::LoadAsset(std::string_view path) {
    const std::string key(path);
    // The key is the path exactly as given, so a file should be spelled the same way everywhere to
    // be loaded once.
    if (auto it = _assets.find(key); it != _assets.end()) return *it->second;

    if (auto loader = FileLoaders().find(std::filesystem::path(key).extension().string());
        loader != FileLoaders().end()) {
        // The loader runs before anything enters the map, so nothing is cached if it throws.
        std::unique_ptr<DataAsset> loaded = loader->second(Resolve(path), key);
        loaded->SetAssetPath(key);
        loaded->SetName(std::filesystem::path(key).stem().string());
        DataAsset& asset = *loaded;
        _assets.emplace(key, std::move(loaded));
        asset.OnEnable();
        return asset;
    }

    const Json json = ReadJson(path);
    ReadContext ctx(key);
    // Only "type" is required; an asset without "fields" keeps its defaults.
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        ctx.Fail("an asset file is {\"type\": \"...\", \"fields\": {...}}");
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "type" && it.key() != "fields") ctx.Fail("unknown key '" + it.key() + "' in an asset file");
    const std::string& typeName = json["type"].get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    // The registry also holds components, which can't be loaded as assets, so the kind is checked
    // too.
    if (!info || info->kind != TypeKind::Asset || !info->createAsset) ctx.Fail("unknown asset type '" + typeName + "'");

    std::unique_ptr<DataAsset> created = info->createAsset();
    DataAsset& asset = *created;
    asset.SetTypeInfo(info);
    asset.SetAssetPath(key);
    asset.SetName(std::filesystem::path(key).stem().string());
    // Registered before its fields are read, so assets may refer to each other in a cycle.
    _assets.emplace(key, std::move(created));
    try {
        if (auto fields = json.find("fields"); fields != json.end()) {
            ReadContext::Scope scope(ctx, "fields");
            if (!fields->is_object()) ctx.Fail("expected an object of fields");
            // Asset references resolve through this database.
            struct AssetContext final : ReadContext {
                AssetContext(std::string file, AssetDatabase& db) : ReadContext(std::move(file)), _db(db) {}
                DataAsset* LoadAsset(std::string_view p) override { return &_db.LoadAsset(p); }
                const Template* LoadTemplate(std::string_view p) override { return &_db.LoadTemplate(p); }
                AssetDatabase& _db;
            } assetCtx(key, *this);
            // Field readers take an untyped pointer, which the type's own fromObject makes from
            // the DataAsset.
            void* self = info->fromObject(&asset);
            for (auto it = fields->begin(); it != fields->end(); ++it) {
                assetCtx.SetPath({"fields", it.key()});
                const FieldInfo* field = info->FindField(it.key());
                if (!field) assetCtx.Fail("'" + typeName + "' has no field '" + it.key() + "'");
                field->read(self, it.value(), assetCtx);
            }
        }
        // An asset that finds its fields inconsistent fails its load like a bad field.
        asset.OnEnable();
    } catch (...) {
        // Takes the half-read asset out again, so a later LoadAsset reads the file anew instead of
        // returning it.
        _assets.erase(key);
        throw;
    }
    return asset;
}

const Template& AssetDatabase::LoadTemplate(std::string_view path) {
    const std::string key(path);
    if (auto it = _templates.find(key); it != _templates.end()) return *it->second;
    // Unlike an asset, a template is stored only once it has been read, so a failure leaves no
    // entry behind.
    Json json = ReadJson(path);
    if (!json.is_object()) throw ContentError(key + ": at /: a template is one object description");
    auto inserted = _templates.emplace(key, std::make_unique<Template>(key, std::move(json)));
    return *inserted.first->second;
}

void AssetDatabase::Add(std::string path, std::unique_ptr<DataAsset> asset) {
    // Must come before the next line, which moves the path away. An asset already under that path
    // is replaced and destroyed, and OnEnable is not called here.
    asset->SetAssetPath(path);
    _assets[std::move(path)] = std::move(asset);
}

}  // namespace engine
