#pragma once
// Physics colliders as bake triangles, placed where their transforms are now.
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

class Collider;

// Adds the collider's surface in `area`. Spheres and capsules become coarse
// polyhedra; character controllers add nothing.
void AppendColliderGeometry(const Collider& collider, NavBuildGeometry& geometry, int area);

}  // namespace engine
