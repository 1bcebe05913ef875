/*
 * Holds the bake settings of one scene and gathers the geometry they apply to, while the module
 * behind _world does the baking and owns the mesh. Enabling registers the surface with that
 * module, which sets _world; disabling unregisters it and clears the pointer again. The module
 * calls back into CollectGeometry and buildSettings during a bake, so both must reflect the
 * current fields.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavColliderGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"

namespace engine {

NavBuildSettings NavMeshSurface::buildSettings() const {
    NavBuildSettings s;
    s.agentRadius = _agentRadius;
    s.agentHeight = _agentHeight;
    s.agentMaxClimb = _agentMaxClimb;
    s.agentMaxSlope = _agentMaxSlope;
    s.cellSize = _cellSize;
    s.cellHeight = _cellHeight;
    s.minRegionArea = _minRegionArea;
    return s;
}

void NavMeshSurface::SetBuildSettings(const NavBuildSettings& s) {
    _agentRadius = s.agentRadius;
    _agentHeight = s.agentHeight;
    _agentMaxClimb = s.agentMaxClimb;
    _agentMaxSlope = s.agentMaxSlope;
    _cellSize = s.cellSize;
    _cellHeight = s.cellHeight;
    _minRegionArea = s.minRegionArea;
}

void NavMeshSurface::CollectGeometry(NavBuildGeometry& geometry, std::vector<NavAreaVolume>& volumes) const {
    World* world = World::Current();
    // _world is set only while the surface is registered, so a surface that is not enabled reads
    // the area table from the current module instead.
    NavMeshWorld* nav = _world ? _world : NavMeshWorld::Current();
    if (!world || !nav) return;
    const Scene* scene = gameObject().scene();
    const NavAreaTable& areas = nav->areas();
    // The search covers the whole world, so sources of other loaded scenes have to be filtered out
    // here.
    for (NavMeshSource* source : world->FindObjectsOfType<NavMeshSource>())
        if (source->gameObject().scene() == scene) source->AppendTo(areas, geometry, volumes);
    if (!_collectColliders) return;
    for (Collider* collider : world->FindObjectsOfType<Collider>()) {
        const GameObject& go = collider->gameObject();
        // Characters, rigidbodies and agents move, and baking them would leave a fixed obstacle
        // where they happened to stand.
        if (go.scene() != scene || collider->isTrigger() || collider->kind() == ColliderKind::Character) continue;
        if (!_layerMask.Includes(go.layer()) || collider->attachedRigidbody() || go.GetComponent<NavMeshAgent>())
            continue;
        AppendColliderGeometry(*collider, geometry, NavAreaTable::kWalkable);
    }
}

bool NavMeshSurface::BuildNavMesh() {
    // Without _world there is no module to bake into. The call then fails and changes nothing.
    if (!_world) {
        Log::Error("NavMeshSurface on '" + gameObject().name() + "': BuildNavMesh needs an enabled surface on an active object",
                   this);
        return false;
    }
    return _world->BakeSurface(*this);
}

void NavMeshSurface::OnEnable() {
    if (NavMeshWorld* nav = NavMeshWorld::Current()) nav->AddSurface(*this);
}

void NavMeshSurface::Start() {
    // With several surfaces enabled, only the one registered last bakes here. A query before Start
    // may already have baked it, and _bakeAttempted then prevents a second bake, even if the first
    // one failed.
    if (_world && !_bakeAttempted && _world->IsLastSurface(*this)) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
    if (_world) _world->RemoveSurface(*this);
}

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    t.Field("agentRadius", &NavMeshSurface::_agentRadius)
        .Field("agentHeight", &NavMeshSurface::_agentHeight)
        .Field("agentMaxClimb", &NavMeshSurface::_agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSurface::_agentMaxSlope)
        .Field("cellSize", &NavMeshSurface::_cellSize)
        .Field("cellHeight", &NavMeshSurface::_cellHeight)
        .Field("minRegionArea", &NavMeshSurface::_minRegionArea)
        .Field("collectColliders", &NavMeshSurface::_collectColliders)
        .Field("layerMask", &NavMeshSurface::_layerMask)
        .Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

}  // namespace engine
