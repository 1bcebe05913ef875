/*
 * Keeps one Bullet collision object per collider in step with the scene. Enable creates a body on
 * first use and puts it in the world, Sync follows its transform and rebuilds its shape when the
 * size changes, and Disable and Release take it out again. The owned list holds the bodies, while
 * active and the trigger tree hold plain pointers to those enabled, so a body must leave both
 * before it is freed. While trigger handlers run, freed bodies wait in the graveyard. The settings
 * are read lazily and shared by all of this.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <filesystem>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

namespace engine {

// ---- module -------------------------------------------------------------------

const PhysicsSettings& PhysicsWorldImpl::Settings() {
    if (settingsLoaded) return settings;
    auto* content = dynamic_cast<AssetDatabase*>(engine.world().assets());
    if (!content) return settings;  // not set up yet: built-in layers meanwhile
    // Set before the file is looked for, so a missing or broken file is not tried again on later
    // calls.
    settingsLoaded = true;
    constexpr std::string_view kFile = "physics.json";
    std::error_code error;
    if (!std::filesystem::exists(content->Resolve(kFile), error)) return settings;
    try {
        // Assigned only if reading succeeds; an exception leaves the built-in values untouched.
        settings = PhysicsSettings::Read(content->ReadJson(kFile), kFile);
    } catch (const std::exception& e) {
        Log::Error(std::string("Physics settings not loaded, using the defaults: ") + e.what());
    }
    return settings;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : _impl(std::make_unique<PhysicsWorldImpl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach back into it.
    for (auto& body : _impl->owned)
        if (body->owner) {
            body->owner->_body = nullptr;
            body->owner->_world = nullptr;
        }
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Module<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float) { _impl->Step(); }
void PhysicsWorld::SyncTransforms() { _impl->SyncAll(); }
const PhysicsSettings& PhysicsWorld::settings() { return _impl->Settings(); }
PhysicsSettings& PhysicsWorld::mutableSettings() {
    // Loads first, so that once the content is set up a later lazy read doesn't replace the
    // caller's edits.
    _impl->Settings();
    return _impl->settings;
}
void PhysicsWorld::ApplySettings(PhysicsSettings settings) {
    _impl->settings = std::move(settings);
    // Stops the lazy read from overwriting these settings with the file's.
    _impl->settingsLoaded = true;
}
size_t PhysicsWorld::bodyCount() const { return _impl->owned.size(); }
size_t PhysicsWorld::activeBodyCount() const { return _impl->active.size(); }

// ---- bodies -------------------------------------------------------------------

PhysicsWorldImpl::PhysicsWorldImpl(Engine& engine_)
    : engine(engine_), dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
    broadphase.m_deferedcollide = true;  // no pair search in the query broadphase
    // Sync and Place refresh the box of a body when it moves, so resting bodies cost nothing here.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Takes the objects out directly rather than through Disable, so teardown raises no exit
    // events.
    for (PhysicsBody* body : active) world.removeCollisionObject(&body->object);
    active.clear();
}

namespace {
btDbvtVolume BoundsOf(const PhysicsBody& body) {
    btVector3 lo, hi;
    // Needs the shape and world transform in place, so a body must have been synced before it gets
    // a leaf.
    body.shape->getAabb(body.object.getWorldTransform(), lo, hi);
    return btDbvtVolume::FromMM(lo, hi);
}
}  // namespace

void PhysicsWorldImpl::UpdateTriggerLeaf(PhysicsBody& body) {
    // Depends on activeIndex and trigger alone; callers change those first and then call this.
    // Calling it again without a change does nothing.
    const bool wanted = body.activeIndex >= 0 && body.trigger;
    if (body.triggerLeaf && !wanted) {
        triggerTree.remove(body.triggerLeaf);
        body.triggerLeaf = nullptr;
    } else if (!body.triggerLeaf && wanted) {
        body.triggerLeaf = triggerTree.insert(BoundsOf(body), &body);
    }
}

void PhysicsWorldImpl::MoveTriggerLeaf(PhysicsBody& body) {
    if (!body.triggerLeaf) return;
    btDbvtVolume bounds = BoundsOf(body);
    // Bodies that are not in the trigger tree have returned above; for the rest the tree
    // re-inserts the leaf with its new bounds.
    triggerTree.update(body.triggerLeaf, bounds);
}

namespace {
constexpr int kCollisionFlags = btCollisionObject::CF_KINEMATIC_OBJECT;

// Removes in constant time by moving the last body into the gap, so the order of active is not
// kept. The -1 is written last because the body may itself be the last entry, and its index is
// then set once on the way.
void RemoveSwap(std::vector<PhysicsBody*>& list, PhysicsBody& body) {
    const auto index = static_cast<size_t>(body.activeIndex);
    list[index] = list.back();
    list[index]->activeIndex = static_cast<int>(index);
    list.pop_back();
    body.activeIndex = -1;
}
}  // namespace

void PhysicsWorldImpl::Enable(Collider& collider) {
    PhysicsBody* body = collider._body;
    if (!body) {
        auto created = std::make_unique<PhysicsBody>();
        body = created.get();
        body->id = nextId++;
        body->owner = &collider;
        body->gameObject = &collider.gameObject();
        body->transform = &collider.transform();
        // BodyOf reads this pointer to get from a Bullet object or proxy back to the body.
        body->object.setUserPointer(body);
        body->object.setCollisionFlags(kCollisionFlags);
        body->object.setActivationState(DISABLE_DEACTIVATION);
        body->ownedIndex = owned.size();
        owned.push_back(std::move(created));
        collider._body = body;
    }
    // Enabling twice is harmless: a body already in the world is left as it is.
    if (body->activeIndex >= 0) return;
    // The collider's flag is read at each enabling; a character controller is never a trigger.
    body->trigger = collider._isTrigger && collider.kind() != ColliderKind::Character;
    body->object.setCollisionFlags(kCollisionFlags |
                                   (body->trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Neither value matches a current one (the world's epoch starts at 1), so the Sync below
    // refreshes both placement and Rigidbody, whatever changed while the collider was off.
    body->transformVersion = ~std::uint64_t{0};
    body->rigidbodyEpoch = 0;
    // Must run before the object is added, as Bullet computes its box from the shape and
    // transform. False because there is no broadphase entry to update yet.
    Sync(*body, false);
    world.addCollisionObject(&body->object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body->activeIndex = static_cast<int>(active.size());
    active.push_back(body);
    UpdateTriggerLeaf(*body);
}

void PhysicsWorldImpl::Disable(PhysicsBody& body) {
    if (body.activeIndex < 0) return;
    world.removeCollisionObject(&body.object);
    // Sets activeIndex to -1, which is what makes UpdateTriggerLeaf drop the leaf, so the order
    // matters.
    RemoveSwap(active, body);
    UpdateTriggerLeaf(body);
    // Handlers may change pairs, so the affected ones are copied out and erased before any exit is
    // sent. A handler that disables the other collider then finds no pair left and sends no second
    // exit.
    std::vector<TriggerPair> gone;
    for (const TriggerPair& pair : pairs)
        if (pair.a == &body || pair.b == &body) gone.push_back(pair);
    if (gone.empty()) return;
    std::erase_if(pairs, [&body](const TriggerPair& p) { return p.a == &body || p.b == &body; });
    ++dispatchDepth;
    for (const TriggerPair& pair : gone) DeliverExit(pair);
    EndDispatch();
}

void PhysicsWorldImpl::Release(PhysicsBody& body) {
    // Runs while owner is still set, because exit handlers are given the collider. Clearing owner
    // afterwards tells deliveries in progress to skip this body.
    Disable(body);
    body.owner = nullptr;
    const size_t index = body.ownedIndex;
    std::unique_ptr<PhysicsBody> freed = std::move(owned[index]);
    // The last body fills the gap and learns its new index; for the last body itself this is
    // skipped.
    if (index + 1 != owned.size()) {
        owned[index] = std::move(owned.back());
        owned[index]->ownedIndex = index;
    }
    owned.pop_back();
    // Events of the running dispatch may still point at it.
    if (dispatchDepth > 0) graveyard.push_back(std::move(freed));
}

void PhysicsWorldImpl::EndDispatch() {
    // Dispatches nest: a handler run by Step that disables a collider raises the depth from 1 to 2
    // and back. Only the outermost end frees the bodies, as outer loops may still hold pointers to
    // them.
    if (--dispatchDepth == 0) graveyard.clear();
}

void PhysicsWorldImpl::SetTrigger(PhysicsBody& body, bool trigger) {
    if (body.owner && body.owner->kind() == ColliderKind::Character) trigger = false;
    if (body.trigger == trigger) return;
    body.trigger = trigger;
    body.object.setCollisionFlags(kCollisionFlags | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Current pairs stay as they are; if the change means a pair no longer qualifies, the next
    // Step doesn't find it and sends the exit.
    UpdateTriggerLeaf(body);
}

void PhysicsWorldImpl::ResolveRigidbody(PhysicsBody& body) {
    // Records the epoch this answer belongs to; Sync asks again once the world's epoch differs.
    body.rigidbodyEpoch = rigidbodyEpoch;
    body.rigidbody = body.owner->attachedRigidbody();
    body.hasBody = body.rigidbody != nullptr || body.owner->kind() == ColliderKind::Character;
}

namespace {
bool SameSize(const ShapeFrame& a, const ShapeFrame& b) {
    // Position and rotation are left out on purpose: a primitive that only moves keeps its Bullet
    // shape.
    return a.halfExtents == b.halfExtents && a.radius == b.radius && a.halfSegment == b.halfSegment &&
           a.axis == b.axis;
}
}  // namespace

void PhysicsWorldImpl::Sync(PhysicsBody& body, bool inWorld) {
    const Collider& collider = *body.owner;
    // Copied on every call, outside the version check, so a layer change takes effect without a
    // move.
    body.layer = body.gameObject->layer();
    const Transform& transform = *body.transform;
    const std::uint64_t version = transform.version();
    bool parentChanged = false;
    // A collider whose transform and shape are unchanged skips the frame, shape and bounds work,
    // which keeps resting colliders cheap.
    if (version != body.transformVersion || body.shapeDirty) {
        body.transformVersion = version;
        if (transform.parent() != body.parent) {
            body.parent = transform.parent();
            parentChanged = true;
        }
        glm::vec3 scale;
        collider.ComputeFrame(body.frame, scale);
        const bool dataShape = !IsPrimitive(body.frame.kind);
        // Primitives compare final sizes, so a scale change that leaves a sphere's radius alone
        // rebuilds nothing. Meshes and height fields have the scale built into their data, so a
        // new scale or a dirty flag rebuilds them.
        if (!body.shape || (dataShape ? (body.shapeDirty || scale != body.builtScale)
                                      : !SameSize(body.frame, body.builtFrame)))
            RebuildShape(body, scale);
        body.shapeDirty = false;
        body.object.setWorldTransform(btTransform(ToBt(body.frame.rotation), ToBt(body.frame.position)));
        if (inWorld) {
            // Both trees hold bounds of their own, so both must follow the move or pairs and
            // queries would use the old place.
            world.updateSingleAabb(&body.object);
            MoveTriggerLeaf(body);
        }
    }
    if (parentChanged || body.rigidbodyEpoch != rigidbodyEpoch) ResolveRigidbody(body);
}

void PhysicsWorldImpl::SyncAll() {
    // LayersCollide reads the settings field directly, so the file has to be loaded before pairs
    // are tested.
    Settings();
    for (size_t i = 0; i < active.size(); ++i) Sync(*active[i], true);
}

void PhysicsWorldImpl::Place(PhysicsBody& body, const glm::vec3& position) {
    // The frame is updated along with the Bullet object because the sphere tests read positions
    // from it. The collider's Transform is not touched.
    body.frame.position = position;
    body.object.setWorldTransform(btTransform(ToBt(body.frame.rotation), ToBt(position)));
    if (body.activeIndex >= 0) {
        world.updateSingleAabb(&body.object);
        MoveTriggerLeaf(body);
    }
}

void PhysicsWorldImpl::RebuildShape(PhysicsBody& body, const glm::vec3& scale) {
    const ShapeFrame& f = body.frame;
    std::unique_ptr<btCollisionShape> shape;
    switch (f.kind) {
        case ColliderKind::Box: {
            // A box flattened to zero on an axis keeps a tiny thickness.
            const glm::vec3 half = glm::max(f.halfExtents, glm::vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The default margin would round off small boxes; the extents stay exact either way.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            shape = std::move(box);
            break;
        }
        case ColliderKind::Sphere: shape = std::make_unique<btSphereShape>(f.radius); break;
        case ColliderKind::Capsule:
        case ColliderKind::Character:
            // Bullet's capsule height leaves out the round caps: radius 0.5 and halfSegment 0.5
            // give a height of 1 and a total length of 2.
            if (f.axis == 0) shape = std::make_unique<btCapsuleShapeX>(f.radius, 2 * f.halfSegment);
            else if (f.axis == 2) shape = std::make_unique<btCapsuleShapeZ>(f.radius, 2 * f.halfSegment);
            else shape = std::make_unique<btCapsuleShape>(f.radius, 2 * f.halfSegment);
            break;
        case ColliderKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(*body.owner);
            body.vertexData.clear();
            body.indexData.clear();
            for (const glm::vec3& v : mesh.vertices()) {
                // The scale goes into the copied vertices: (1, 2, 3) scaled by (2, 1, 1) is stored
                // as 2, 2, 3.
                const glm::vec3 s = v * scale;
                body.vertexData.insert(body.vertexData.end(), {s.x, s.y, s.z});
            }
            const int vertexCount = static_cast<int>(mesh.vertices().size());
            const auto& indices = mesh.indices();
            bool valid = indices.size() % 3 == 0;
            // Bullet would read past the vertex array on a bad index, so one bad index rejects the
            // whole mesh.
            for (int index : indices) valid = valid && index >= 0 && index < vertexCount;
            if (!valid)
                Log::Error("MeshCollider of '" + body.gameObject->name() +
                               "': indices must come three per triangle and name existing vertices",
                           body.owner);
            if (valid && !indices.empty()) {
                body.indexData = indices;
                // Bullet keeps pointers into these vectors, so they must not be resized while the
                // shape is in use.
                body.meshData = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(indices.size() / 3), body.indexData.data(), 3 * static_cast<int>(sizeof(int)),
                    vertexCount, body.vertexData.data(), 3 * static_cast<int>(sizeof(btScalar)));
                shape = std::make_unique<btBvhTriangleMeshShape>(body.meshData.get(), true);
            } else {
                // An empty or rejected mesh still gets a shape, since adding the object and
                // computing its bounds need one.
                shape = std::make_unique<btEmptyShape>();
            }
            break;
        }
        case ColliderKind::HeightField: {
            const auto& field = static_cast<const HeightFieldCollider&>(*body.owner);
            const glm::ivec2 res = field.resolution();
            if (res.x < 2 || res.y < 2 || field.heights().size() != static_cast<size_t>(res.x) * res.y) {
                Log::Error("HeightFieldCollider of '" + body.gameObject->name() +
                               "': needs at least 2 x 2 samples and resolution.x * resolution.y heights",
                           body.owner);
                shape = std::make_unique<btEmptyShape>();
                break;
            }
            body.heights = field.heights();
            const auto [lo, hi] = std::minmax_element(body.heights.begin(), body.heights.end());
            auto terrain = std::make_unique<btHeightfieldTerrainShape>(res.x, res.y, body.heights.data(), *lo, *hi,
                                                                       1, false);
            const glm::vec3 size = field.size() * scale;
            // Samples are one unit apart before scaling, and n samples span n - 1 gaps: 129
            // samples over a size of 256 give 256 / 128 = 2 units each.
            terrain->setLocalScaling(btVector3(size.x / static_cast<float>(res.x - 1), size.y,
                                               size.z / static_cast<float>(res.y - 1)));
            shape = std::move(terrain);
            break;
        }
    }
    // The object must point to the new shape before the assignment below frees the old one.
    body.object.setCollisionShape(shape.get());
    body.shape = std::move(shape);
    // What the next Sync compares against to decide on another rebuild.
    body.builtFrame = f;
    body.builtScale = scale;
}

}  // namespace engine
