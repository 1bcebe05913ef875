#pragma once
// Private to engine/physics, never included by game code: the Bullet
// collision world behind PhysicsWorld and the Bullet side of each collider.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class GameObject;
class Rigidbody;
class Transform;

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The Bullet side of one collider, kept from its first enabling until the
// component goes.
struct PhysicsBody {
    std::uint32_t id = 0;  // creation order; never reused
    Collider* owner = nullptr;  // null once the component is gone
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    ShapeFrame frame;       // placement and size at the last sync
    ShapeFrame builtFrame;  // sizes the Bullet shape was built with
    glm::vec3 builtScale{-1.0f};
    std::uint64_t transformVersion = ~std::uint64_t{0};
    Transform* parent = nullptr;
    Rigidbody* rigidbody = nullptr;  // compared, never followed
    std::uint32_t rigidbodyEpoch = 0;
    int layer = 0;
    bool trigger = false;
    bool hasBody = false;  // a Rigidbody's or a character's: can raise trigger events
    bool shapeDirty = true;
    int activeIndex = -1;  // in PhysicsWorldImpl::active; -1 out of the collision world
    size_t ownedIndex = 0;
    btDbvtNode* triggerLeaf = nullptr;  // in the trigger tree while an enabled trigger

    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    // Meshes and height fields: the data Bullet points into.
    std::vector<btScalar> vertexData;
    std::vector<int> indexData;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::vector<float> heights;
};

inline PhysicsBody* BodyOf(const btCollisionObject* object) {
    return static_cast<PhysicsBody*>(object->getUserPointer());
}
inline PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
    return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

enum class TriggerPhase : std::uint8_t { Enter, Stay, Exit };

struct TriggerPair {
    std::uint64_t key = 0;  // lower body id << 32 | higher body id
    PhysicsBody* a = nullptr;
    PhysicsBody* b = nullptr;
    // Which side has had its enter: exits and stays go only to those, so a
    // handler that removes the pair mid-delivery never leaves a side with an
    // exit and no enter.
    bool enteredA = false;
    bool enteredB = false;
    bool entered() const { return enteredA || enteredB; }
};

struct SweepHit {
    float distance = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    PhysicsBody* body = nullptr;
};

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(Engine& engine);
    ~PhysicsWorldImpl();

    // ---- bodies (PhysicsWorld.cpp)
    void Enable(Collider& collider);
    // Out of the collision world; exits go out at once.
    void Disable(PhysicsBody& body);
    // The component goes: the body is freed (after the current dispatch).
    void Release(PhysicsBody& body);
    void SetTrigger(PhysicsBody& body, bool trigger);
    // Follows the transform, layer, sizes and Rigidbody of the collider.
    void Sync(PhysicsBody& body, bool inWorld);
    void SyncAll();
    // Moves a body to a new shape position now (character controllers).
    void Place(PhysicsBody& body, const glm::vec3& position);

    // ---- triggers (PhysicsWorld.cpp)
    void Step();
    bool Eligible(const PhysicsBody& a, const PhysicsBody& b) const;
    bool Touching(PhysicsBody& a, PhysicsBody& b);
    void DeliverExit(const TriggerPair& pair);
    void DeliverCurrent(TriggerPhase phase, std::uint64_t key);
    TriggerPair* FindPair(std::uint64_t key);

    // ---- settings (PhysicsWorld.cpp)
    const PhysicsSettings& Settings();
    bool LayersCollide(int a, int b) const { return ((settings.collisionMasks[a] >> b) & 1u) != 0; }

    // ---- queries (PhysicsQueries.cpp)
    bool HitsTriggers(QueryTriggerInteraction triggers);
    int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results, std::uint32_t mask,
                      bool triggers);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t mask, bool triggers);
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                    float maxDistance, std::uint32_t mask, bool triggers);
    static bool SphereOverlapsBody(const PhysicsBody& body, const glm::vec3& center, float radius);
    static glm::vec3 ClosestPointOnBody(const PhysicsBody& body, const glm::vec3& point);
    // Sweeps the character's capsule from `from` along unit `direction`.
    bool SweepCharacter(PhysicsBody& self, const glm::vec3& from, const glm::vec3& direction, float distance,
                        SweepHit& hit);
    // A ray against what blocks the character.
    bool RaycastCharacter(const PhysicsBody& self, const glm::vec3& from, const glm::vec3& direction, float distance,
                          SweepHit& hit);
    // Pushes the character's capsule out of solid colliders it overlaps at `position`.
    glm::vec3 Depenetrate(PhysicsBody& self, glm::vec3 position);
    // What a character's capsule collides with.
    bool BlocksCharacter(const PhysicsBody& self, const PhysicsBody& other) const;

    Engine& engine;
    // Declared before the Bullet objects, so they outlive the collision world.
    std::vector<std::unique_ptr<PhysicsBody>> owned;
    std::vector<PhysicsBody*> active;
    std::vector<std::unique_ptr<PhysicsBody>> graveyard;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    // Every enabled collider, for queries and sweeps; it keeps no pairs.
    btNullPairCache noPairs;
    btDbvtBroadphase broadphase{&noPairs};
    btCollisionWorld world;
    // The enabled triggers alone. Colliding this tree with the broadphase's
    // finds every pair that could raise an event, while moving bodies that
    // aren't triggers never search the level's static colliders.
    btDbvt triggerTree;

    std::vector<TriggerPair> pairs;  // touching now, sorted by key
    std::vector<TriggerPair> found;
    std::vector<TriggerPair> exits, enters, stays;
    int dispatchDepth = 0;
    std::uint32_t nextId = 1;
    std::uint32_t rigidbodyEpoch = 1;

    PhysicsSettings settings;
    bool settingsLoaded = false;

private:
    void RebuildShape(PhysicsBody& body, const glm::vec3& scale);
    // Puts the body in the trigger tree, or takes it out, as its flags want.
    void UpdateTriggerLeaf(PhysicsBody& body);
    void MoveTriggerLeaf(PhysicsBody& body);
    void FindTouchingPairs();
    void ResolveRigidbody(PhysicsBody& body);
    void DeliverSide(TriggerPhase phase, PhysicsBody& self, PhysicsBody& other);
    // Both bodies of a pair, the trigger's side first.
    static void Sides(const TriggerPair& pair, PhysicsBody*& first, PhysicsBody*& second);
    void EndDispatch();
};

}  // namespace engine
