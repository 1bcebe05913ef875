#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/SafeInvoke.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

namespace engine {

// ---- settings -----------------------------------------------------------------

PhysicsSettings::PhysicsSettings() {
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    collisionMasks.fill(0xFFFFFFFFu);
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void PhysicsSettings::SetLayerCollision(int layer1, int layer2, bool collide) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Layers are 0..31; can't change the collision of " + std::to_string(layer1) + " and " +
                   std::to_string(layer2));
        return;
    }
    auto set = [collide](std::uint32_t& mask, int bit) {
        if (collide) mask |= 1u << bit;
        else mask &= ~(1u << bit);
    };
    set(collisionMasks[static_cast<size_t>(layer1)], layer2);
    set(collisionMasks[static_cast<size_t>(layer2)], layer1);
}

PhysicsSettings PhysicsSettings::Read(const Json& json, std::string_view file) {
    ReadContext ctx{std::string(file)};
    if (!json.is_object()) ctx.Fail(std::string("expected an object, got ") + JsonTypeName(json));
    PhysicsSettings out;
    // Layers first: the other keys name them.
    if (auto it = json.find("layers"); it != json.end()) {
        ReadContext::Scope scope(ctx, "layers");
        if (!it->is_object()) ctx.Fail(std::string("expected {\"layer number\": \"name\"}, got ") + JsonTypeName(*it));
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            ReadContext::Scope key(ctx, entry.key());
            const std::string& text = entry.key();
            int layer = -1;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), layer);
            if (error != std::errc() || end != text.data() + text.size() || layer < 0 || layer > 31)
                ctx.Fail("a layer is a number 0..31, not '" + text + "'");
            if (!entry.value().is_string())
                ctx.Fail(std::string("expected a layer name, got ") + JsonTypeName(entry.value()));
            out.layerNames[static_cast<size_t>(layer)] = entry.value().get<std::string>();
        }
        for (int i = 0; i < 32; ++i) {
            const std::string& name = out.layerNames[static_cast<size_t>(i)];
            if (!name.empty() && out.NameToLayer(name) != i)
                ctx.Fail("layers " + std::to_string(out.NameToLayer(name)) + " and " + std::to_string(i) +
                         " are both named '" + name + "'");
        }
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        ReadContext::Scope scope(ctx, it.key());
        const Json& value = it.value();
        if (it.key() == "layers") {
            continue;
        } else if (it.key() == "ignoreLayerCollisions") {
            if (!value.is_array()) ctx.Fail(std::string("expected [[\"layer\", \"layer\"], ...], got ") + JsonTypeName(value));
            for (size_t i = 0; i < value.size(); ++i) {
                ReadContext::Scope index(ctx, i);
                const Json& pair = value[i];
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                    ctx.Fail("expected a pair of layer names [\"a\", \"b\"]");
                int layers[2];
                for (size_t k = 0; k < 2; ++k) {
                    layers[k] = out.NameToLayer(pair[k].get<std::string>());
                    if (layers[k] < 0) {
                        ReadContext::Scope name(ctx, k);
                        ctx.Fail("no layer is named '" + pair[k].get<std::string>() + "'");
                    }
                }
                out.SetLayerCollision(layers[0], layers[1], false);
            }
        } else if (it.key() == "queriesHitTriggers") {
            Serde<bool>::Read(value, out.queriesHitTriggers, ctx);
        } else if (it.key() == "gravity") {
            Serde<glm::vec3>::Read(value, out.gravity, ctx);
        } else {
            ctx.Fail("unknown key; expected layers, ignoreLayerCollisions, queriesHitTriggers or gravity");
        }
    }
    return out;
}

const PhysicsSettings& PhysicsWorldImpl::Settings() {
    if (settingsLoaded) return settings;
    auto* content = dynamic_cast<AssetDatabase*>(engine.world().assets());
    if (!content) return settings;  // not set up yet: built-in layers meanwhile
    settingsLoaded = true;
    constexpr std::string_view kFile = "physics.json";
    std::error_code error;
    if (!std::filesystem::exists(content->Resolve(kFile), error)) return settings;
    try {
        settings = PhysicsSettings::Read(content->ReadJson(kFile), kFile);
    } catch (const std::exception& e) {
        Log::Error(std::string("Physics settings not loaded, using the defaults: ") + e.what());
    }
    return settings;
}

// ---- module -------------------------------------------------------------------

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
    _impl->Settings();
    return _impl->settings;
}
void PhysicsWorld::ApplySettings(PhysicsSettings settings) {
    _impl->settings = std::move(settings);
    _impl->settingsLoaded = true;
}
size_t PhysicsWorld::bodyCount() const { return _impl->owned.size(); }
size_t PhysicsWorld::activeBodyCount() const { return _impl->active.size(); }

// ---- bodies -------------------------------------------------------------------

PhysicsWorldImpl::PhysicsWorldImpl(Engine& engine_)
    : engine(engine_), dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {
    broadphase.m_deferedcollide = true;  // no pair search in the query broadphase
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (PhysicsBody* body : active) world.removeCollisionObject(&body->object);
    active.clear();
}

namespace {
btDbvtVolume BoundsOf(const PhysicsBody& body) {
    btVector3 lo, hi;
    body.shape->getAabb(body.object.getWorldTransform(), lo, hi);
    return btDbvtVolume::FromMM(lo, hi);
}
}  // namespace

void PhysicsWorldImpl::UpdateTriggerLeaf(PhysicsBody& body) {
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
    triggerTree.update(body.triggerLeaf, bounds);
}

namespace {
constexpr int kCollisionFlags = btCollisionObject::CF_KINEMATIC_OBJECT;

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
        body->object.setUserPointer(body);
        body->object.setCollisionFlags(kCollisionFlags);
        body->object.setActivationState(DISABLE_DEACTIVATION);
        body->ownedIndex = owned.size();
        owned.push_back(std::move(created));
        collider._body = body;
    }
    if (body->activeIndex >= 0) return;
    body->trigger = collider._isTrigger && collider.kind() != ColliderKind::Character;
    body->object.setCollisionFlags(kCollisionFlags |
                                   (body->trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    body->transformVersion = ~std::uint64_t{0};
    body->rigidbodyEpoch = 0;
    Sync(*body, false);
    world.addCollisionObject(&body->object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body->activeIndex = static_cast<int>(active.size());
    active.push_back(body);
    UpdateTriggerLeaf(*body);
}

void PhysicsWorldImpl::Disable(PhysicsBody& body) {
    if (body.activeIndex < 0) return;
    world.removeCollisionObject(&body.object);
    RemoveSwap(active, body);
    UpdateTriggerLeaf(body);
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
    Disable(body);
    body.owner = nullptr;
    const size_t index = body.ownedIndex;
    std::unique_ptr<PhysicsBody> freed = std::move(owned[index]);
    if (index + 1 != owned.size()) {
        owned[index] = std::move(owned.back());
        owned[index]->ownedIndex = index;
    }
    owned.pop_back();
    // Events of the running dispatch may still point at it.
    if (dispatchDepth > 0) graveyard.push_back(std::move(freed));
}

void PhysicsWorldImpl::EndDispatch() {
    if (--dispatchDepth == 0) graveyard.clear();
}

void PhysicsWorldImpl::SetTrigger(PhysicsBody& body, bool trigger) {
    if (body.owner && body.owner->kind() == ColliderKind::Character) trigger = false;
    if (body.trigger == trigger) return;
    body.trigger = trigger;
    body.object.setCollisionFlags(kCollisionFlags | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    UpdateTriggerLeaf(body);
}

void PhysicsWorldImpl::ResolveRigidbody(PhysicsBody& body) {
    body.rigidbodyEpoch = rigidbodyEpoch;
    body.rigidbody = body.owner->attachedRigidbody();
    body.hasBody = body.rigidbody != nullptr || body.owner->kind() == ColliderKind::Character;
}

namespace {
bool SameSize(const ShapeFrame& a, const ShapeFrame& b) {
    return a.halfExtents == b.halfExtents && a.radius == b.radius && a.halfSegment == b.halfSegment &&
           a.axis == b.axis;
}
}  // namespace

void PhysicsWorldImpl::Sync(PhysicsBody& body, bool inWorld) {
    const Collider& collider = *body.owner;
    body.layer = body.gameObject->layer();
    const Transform& transform = *body.transform;
    const std::uint64_t version = transform.version();
    bool parentChanged = false;
    if (version != body.transformVersion || body.shapeDirty) {
        body.transformVersion = version;
        if (transform.parent() != body.parent) {
            body.parent = transform.parent();
            parentChanged = true;
        }
        glm::vec3 scale;
        collider.ComputeFrame(body.frame, scale);
        const bool dataShape = !IsPrimitive(body.frame.kind);
        if (!body.shape || (dataShape ? (body.shapeDirty || scale != body.builtScale)
                                      : !SameSize(body.frame, body.builtFrame)))
            RebuildShape(body, scale);
        body.shapeDirty = false;
        body.object.setWorldTransform(btTransform(ToBt(body.frame.rotation), ToBt(body.frame.position)));
        if (inWorld) {
            world.updateSingleAabb(&body.object);
            MoveTriggerLeaf(body);
        }
    }
    if (parentChanged || body.rigidbodyEpoch != rigidbodyEpoch) ResolveRigidbody(body);
}

void PhysicsWorldImpl::SyncAll() {
    Settings();
    for (size_t i = 0; i < active.size(); ++i) Sync(*active[i], true);
}

void PhysicsWorldImpl::Place(PhysicsBody& body, const glm::vec3& position) {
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
            if (f.axis == 0) shape = std::make_unique<btCapsuleShapeX>(f.radius, 2 * f.halfSegment);
            else if (f.axis == 2) shape = std::make_unique<btCapsuleShapeZ>(f.radius, 2 * f.halfSegment);
            else shape = std::make_unique<btCapsuleShape>(f.radius, 2 * f.halfSegment);
            break;
        case ColliderKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(*body.owner);
            body.vertexData.clear();
            body.indexData.clear();
            for (const glm::vec3& v : mesh.vertices()) {
                const glm::vec3 s = v * scale;
                body.vertexData.insert(body.vertexData.end(), {s.x, s.y, s.z});
            }
            const int vertexCount = static_cast<int>(mesh.vertices().size());
            const auto& indices = mesh.indices();
            bool valid = indices.size() % 3 == 0;
            for (int index : indices) valid = valid && index >= 0 && index < vertexCount;
            if (!valid)
                Log::Error("MeshCollider of '" + body.gameObject->name() +
                               "': indices must come three per triangle and name existing vertices",
                           body.owner);
            if (valid && !indices.empty()) {
                body.indexData = indices;
                body.meshData = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(indices.size() / 3), body.indexData.data(), 3 * static_cast<int>(sizeof(int)),
                    vertexCount, body.vertexData.data(), 3 * static_cast<int>(sizeof(btScalar)));
                shape = std::make_unique<btBvhTriangleMeshShape>(body.meshData.get(), true);
            } else {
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
            terrain->setLocalScaling(btVector3(size.x / static_cast<float>(res.x - 1), size.y,
                                               size.z / static_cast<float>(res.y - 1)));
            shape = std::move(terrain);
            break;
        }
    }
    body.object.setCollisionShape(shape.get());
    body.shape = std::move(shape);
    body.builtFrame = f;
    body.builtScale = scale;
}

// ---- triggers -----------------------------------------------------------------

bool PhysicsWorldImpl::Eligible(const PhysicsBody& a, const PhysicsBody& b) const {
    if (!a.trigger && !b.trigger) return false;
    if (!a.hasBody && !b.hasBody) return false;
    if (a.gameObject == b.gameObject) return false;
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
    return LayersCollide(a.layer, b.layer);
}

namespace {
bool Alive(const GameObject& go) { return go.activeInHierarchy() && !go.IsMarkedForDestroy(); }

constexpr const char* kPhaseNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};

struct TouchCallback final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) touching = true;
        return 0;
    }
};

std::uint64_t PairKey(const PhysicsBody& a, const PhysicsBody& b) {
    return (static_cast<std::uint64_t>(a.id) << 32) | b.id;
}
bool KeyLess(const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; }
}  // namespace

bool PhysicsWorldImpl::Touching(PhysicsBody& a, PhysicsBody& b) {
    // A sphere against a primitive is exact and cheap without Bullet.
    if (a.frame.kind == ColliderKind::Sphere && IsPrimitive(b.frame.kind))
        return SphereOverlapsBody(b, a.frame.position, a.frame.radius);
    if (b.frame.kind == ColliderKind::Sphere && IsPrimitive(a.frame.kind))
        return SphereOverlapsBody(a, b.frame.position, b.frame.radius);
    TouchCallback callback;
    world.contactPairTest(&a.object, &b.object, callback);
    return callback.touching;
}

void PhysicsWorldImpl::FindTouchingPairs() {
    struct Collector final : btDbvt::ICollide {
        PhysicsWorldImpl& impl;
        explicit Collector(PhysicsWorldImpl& w) : impl(w) {}
        void Process(const btDbvtNode* triggerLeaf, const btDbvtNode* leaf) override {
            PhysicsBody* a = static_cast<PhysicsBody*>(triggerLeaf->data);
            PhysicsBody* b = BodyOf(static_cast<const btBroadphaseProxy*>(leaf->data));
            // Two triggers meet from both sides: keep one of them.
            if (a == b || (b->trigger && b->id < a->id)) return;
            if (!impl.Eligible(*a, *b) || !impl.Touching(*a, *b)) return;
            if (a->id > b->id) std::swap(a, b);
            impl.found.push_back({PairKey(*a, *b), a, b});
        }
    } collector(*this);
    found.clear();
    if (triggerTree.m_root)
        for (btDbvt& tree : broadphase.m_sets)
            if (tree.m_root) triggerTree.collideTTpersistentStack(triggerTree.m_root, tree.m_root, collector);
    std::sort(found.begin(), found.end(), KeyLess);
}

void PhysicsWorldImpl::Step() {
    SyncAll();
    // Bullet never collides the query trees, so they get its usual upkeep
    // here: one leaf re-inserted per step (each pass costs a re-insertion).
    for (btDbvt& tree : broadphase.m_sets) tree.optimizeIncremental(1);
    triggerTree.optimizeIncremental(1);
    FindTouchingPairs();

    // Diff against the last step's pairs.
    exits.clear();
    enters.clear();
    stays.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < found.size()) {
        if (j == found.size() || (i < pairs.size() && pairs[i].key < found[j].key)) {
            if (pairs[i].entered()) exits.push_back(pairs[i]);
            ++i;
        } else if (i == pairs.size() || found[j].key < pairs[i].key) {
            enters.push_back(found[j++]);
        } else {
            found[j].enteredA = pairs[i].enteredA;
            found[j].enteredB = pairs[i].enteredB;
            (found[j].entered() ? stays : enters).push_back(found[j]);
            ++i;
            ++j;
        }
    }
    pairs.swap(found);

    // Handlers may enable, disable or destroy colliders meanwhile: enters and
    // stays look their pair up again before each side.
    ++dispatchDepth;
    for (const TriggerPair& e : exits) DeliverExit(e);
    for (const TriggerPair& e : enters) DeliverCurrent(TriggerPhase::Enter, e.key);
    for (const TriggerPair& e : stays) DeliverCurrent(TriggerPhase::Stay, e.key);
    EndDispatch();
}

TriggerPair* PhysicsWorldImpl::FindPair(std::uint64_t key) {
    TriggerPair probe;
    probe.key = key;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), probe, KeyLess);
    return it != pairs.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorldImpl::Sides(const TriggerPair& pair, PhysicsBody*& first, PhysicsBody*& second) {
    const bool bFirst = !pair.a->trigger && pair.b->trigger;
    first = bFirst ? pair.b : pair.a;
    second = bFirst ? pair.a : pair.b;
}

void PhysicsWorldImpl::DeliverExit(const TriggerPair& pair) {
    PhysicsBody *first, *second;
    Sides(pair, first, second);
    for (PhysicsBody* self : {first, second}) {
        const bool entered = self == pair.a ? pair.enteredA : pair.enteredB;
        if (entered) DeliverSide(TriggerPhase::Exit, *self, self == pair.a ? *pair.b : *pair.a);
    }
}

void PhysicsWorldImpl::DeliverCurrent(TriggerPhase phase, std::uint64_t key) {
    TriggerPair* pair = FindPair(key);
    if (!pair) return;
    PhysicsBody *first, *second;
    Sides(*pair, first, second);
    for (PhysicsBody* self : {first, second}) {
        pair = FindPair(key);  // an earlier handler may have ended it
        if (!pair) return;
        const bool isA = self == pair->a;
        PhysicsBody& other = isA ? *pair->b : *pair->a;
        bool& entered = isA ? pair->enteredA : pair->enteredB;
        if (phase == TriggerPhase::Enter) {
            if (entered || !self->owner || !Alive(*self->gameObject)) continue;
            entered = true;
        } else if (!entered) {
            continue;
        }
        DeliverSide(phase, *self, other);
    }
}


void PhysicsWorldImpl::DeliverSide(TriggerPhase phase, PhysicsBody& self, PhysicsBody& other) {
    if (!self.owner || !other.owner || !Alive(*self.gameObject)) return;
    GameObject* targets[2] = {self.gameObject, nullptr};
    if (Rigidbody* rb = self.owner->attachedRigidbody(); rb && &rb->gameObject() != self.gameObject)
        targets[1] = &rb->gameObject();
    for (GameObject* go : targets) {
        if (!go || !Alive(*go)) continue;
        const std::shared_ptr<LifeToken> token = go->lifeToken();
        // By index: handlers may add or remove components.
        for (size_t i = 0; i < go->components().size(); ++i) {
            if (!token->alive || !other.owner) return;
            auto* behaviour = dynamic_cast<Behaviour*>(go->components()[i].get());
            if (!behaviour || behaviour->IsMarkedForDestroy() || !behaviour->hasAwoken()) continue;
            Collider& with = *other.owner;
            SafeInvoke(kPhaseNames[static_cast<int>(phase)], behaviour, [&] {
                switch (phase) {
                    case TriggerPhase::Enter: behaviour->OnTriggerEnter(with); break;
                    case TriggerPhase::Stay: behaviour->OnTriggerStay(with); break;
                    case TriggerPhase::Exit: behaviour->OnTriggerExit(with); break;
                }
            });
        }
    }
}

}  // namespace engine
