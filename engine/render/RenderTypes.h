#pragma once
namespace engine {
// Registers the drawing components and assets (cameras, lights, renderers,
// particles, meshes, materials, textures) and the loaders of image and
// model files. Safe to call more than once.
void RegisterRenderTypes();
}  // namespace engine
