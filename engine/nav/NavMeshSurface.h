#pragma once
// Bakes the navigation mesh of its scene, at its Start or the first time
// something needs the mesh before then, with its agent size and voxel
// settings. It bakes what is live and enabled in its own scene:
// - every NavMeshSource (ground, obstacles, area volumes), and
// - with collectColliders, every static collider on a layer in layerMask:
//   not a trigger, not a CharacterController, without a Rigidbody and not on
//   an object that carries a NavMeshAgent. Their faces are "Walkable";
//   the slope and clearance decide where agents can stand on them.
// One mesh exists at a time: the surface enabled last owns it. Disabling or
// destroying that surface (its scene unloading) drops the mesh.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class NavMeshWorld;

class NavMeshSurface final : public Behaviour {
public:
    NavBuildSettings buildSettings() const;
    void SetBuildSettings(const NavBuildSettings& settings);
    bool collectColliders() const { return _collectColliders; }
    void SetCollectColliders(bool collect) { _collectColliders = collect; }
    LayerMask layerMask() const { return _layerMask; }
    void SetLayerMask(LayerMask mask) { _layerMask = mask; }

    // Bakes now from what is live in the scene and replaces the current mesh;
    // false (logged) when nothing walkable was found. Also for wiring in
    // scene files, after an unlock opens new ground.
    bool BuildNavMesh();
    // The geometry BuildNavMesh would bake.
    void CollectGeometry(NavBuildGeometry& geometry, std::vector<NavAreaVolume>& volumes) const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshSurface>& t);

private:
    friend class NavMeshWorld;
    float _agentRadius = 0.5f;
    float _agentHeight = 2.0f;
    float _agentMaxClimb = 0.4f;
    float _agentMaxSlope = 45.0f;
    float _cellSize = 0.0f;
    float _cellHeight = 0.0f;
    float _minRegionArea = 2.0f;
    bool _collectColliders = true;
    LayerMask _layerMask{0xFFFFFFFFu};
    bool _bakeAttempted = false;
    NavMeshWorld* _world = nullptr;
};

}  // namespace engine
