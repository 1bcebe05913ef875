#pragma once
// The built-in shapes, made once and shared for the whole run. Sizes follow
// the usual engine conventions: a unit cube, a sphere of radius 0.5, a
// capsule and a cylinder 2 tall with radius 0.5 (along Y), a 10 x 10 plane
// facing up, a unit quad facing -Z, and a hexagonal prism 1 tall whose
// corners lie 0.5 from its axis (a corner toward +Z) for hex tiles.
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5, HexagonalPrism = 6 };

// "Cube", "Sphere", ... ; nothing for an unknown name.
std::optional<PrimitiveType> ParsePrimitiveType(std::string_view name);
const char* PrimitiveTypeName(PrimitiveType type);

// The shared mesh of a shape. Never modify it: copy it first.
Mesh& BuiltinMesh(PrimitiveType type);
// Builds a fresh copy of a shape's mesh.
void BuildPrimitiveMesh(PrimitiveType type, Mesh& out);

// A new object in the active scene with a MeshFilter and MeshRenderer of the shape.
GameObject& CreatePrimitive(PrimitiveType type);

}  // namespace engine
