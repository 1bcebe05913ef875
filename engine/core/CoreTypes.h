#pragma once
namespace engine {
// Registers the engine's own object types (GameObject, Transform) so files
// and callbacks can name them. Safe to call more than once.
void RegisterCoreTypes();
}  // namespace engine
