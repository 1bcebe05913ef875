/*
 * Fills the type registry with the drawing types and gives the asset database one loader for
 * images and one for models, chosen by file extension. Each loader turns a file into an asset and
 * stamps it with its type before handing it over as a plain DataAsset.
 */
#include "engine/render/RenderTypes.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UIParticleSystem.h"

namespace engine {

void RegisterRenderTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.Add<Mesh>("Mesh");
    registry.Add<Texture2D>("Texture2D");
    registry.Add<Material>("Material");
    registry.Add<MeshFilter>("MeshFilter");
    registry.Add<Renderer>("Renderer");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Add<Camera>("Camera");
    registry.Add<Light>("Light");
    registry.Add<ParticleBurst>("ParticleBurst");
    registry.Add<ParticleSystem>("ParticleSystem");
    registry.Add<UIParticleSystem>("UIParticleSystem");

    // Texture2D::Load throws on an unreadable file and never returns null, so the texture can be
    // used unchecked.
    auto image = [](const std::filesystem::path& file, const std::string& path) -> std::unique_ptr<DataAsset> {
        auto texture = Texture2D::Load(file, path);
        // The type is looked up when a file loads, not when the loader is set up.
        texture->SetTypeInfo(TypeRegistry::Instance().Of<Texture2D>());
        return texture;
    };
    auto model = [](const std::filesystem::path& file, const std::string& path) -> std::unique_ptr<DataAsset> {
        auto mesh = LoadGltfMesh(file, path);
        mesh->SetTypeInfo(TypeRegistry::Instance().Of<Mesh>());
        return mesh;
    };
    for (const char* ext : {".png", ".jpg", ".jpeg", ".tga"}) AssetDatabase::SetFileLoader(ext, image);
    for (const char* ext : {".gltf", ".glb"}) AssetDatabase::SetFileLoader(ext, model);
}

}  // namespace engine
