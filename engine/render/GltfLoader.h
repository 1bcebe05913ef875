#pragma once
// Reads the meshes of a glTF model (.gltf with its buffers, or .glb) into
// one Mesh: every triangle primitive of the default scene's nodes, placed
// by the node transforms, becomes a submesh in order; morph targets become
// blend shapes. glTF is right-handed with +Z forward, so X is mirrored into
// this engine's left-handed frame (the winding flips with it).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// Throws ContentError naming `displayName` when the file can't be read or
// holds no triangles.
std::unique_ptr<Mesh> LoadGltfMesh(const std::filesystem::path& file, const std::string& displayName);

}  // namespace engine
