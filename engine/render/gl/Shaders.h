#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace engine::shaders {

// Meshes: lit (one directional light, ambient, shadows) or unlit, both with
// per-instance model matrix and tint.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace engine::shaders
