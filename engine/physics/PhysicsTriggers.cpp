// Trigger events: each fixed step finds the trigger pairs that touch, diffs
// them against the last step's and raises exit, enter and stay on both sides.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SafeInvoke.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Order of the two bodies doesn't matter to the first four checks. A static trigger against a
// plain static collider fails the second, while a character against that trigger passes, because
// hasBody is set for characters too. Two colliders under one Rigidbody never raise events on each
// other; the null test keeps two bodies without a Rigidbody from counting as sharing one.
bool PhysicsWorldImpl::Eligible(const PhysicsBody& a, const PhysicsBody& b) const {
    if (!a.trigger && !b.trigger) return false;
    if (!a.hasBody && !b.hasBody) return false;
    if (a.gameObject == b.gameObject) return false;
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
    return LayersCollide(a.layer, b.layer);
}

namespace {
bool Alive(const GameObject& go) { return go.activeInHierarchy() && !go.IsMarkedForDestroy(); }

// Indexed by the value of TriggerPhase, so the order must stay Enter, Stay, Exit.
constexpr const char* kPhaseNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};

struct TouchCallback final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can report contact points that still have a gap between the surfaces; a positive
        // distance is not a touch.
        if (point.getDistance() <= 0) touching = true;
        return 0;
    }
};

// The lower id must come first, or one pair would get two keys. Ids 3 and 7 give (3 << 32) | 7, so
// sorting by key orders by the older body, then by the younger.
std::uint64_t PairKey(const PhysicsBody& a, const PhysicsBody& b) {
    return (static_cast<std::uint64_t>(a.id) << 32) | b.id;
}
bool KeyLess(const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; }
}  // namespace

bool PhysicsWorldImpl::Touching(PhysicsBody& a, PhysicsBody& b) {
    // A sphere against a primitive is exact and cheap without Bullet.
    if (a.frame.kind == ColliderKind::Sphere && IsPrimitive(b.frame.kind))
        return SphereOverlapsBody(b, a.frame.position, a.frame.radius);
    // The same shortcut with the roles swapped. What falls through, such as box against box or a
    // sphere against a mesh, goes to Bullet's narrow phase.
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
            // With triggers 3 and 7, the visit with a = 3 is kept and the one with a = 7 is
            // dropped. A trigger also meets its own leaf in the broadphase, hence a == b.
            PhysicsBody* b = BodyOf(static_cast<const btBroadphaseProxy*>(leaf->data));
            // Two triggers meet from both sides: keep one of them.
            if (a == b || (b->trigger && b->id < a->id)) return;
            if (!impl.Eligible(*a, *b) || !impl.Touching(*a, *b)) return;
            // A plain collider can be older than the trigger it touches, so the ids are put in
            // order before the key is made.
            if (a->id > b->id) std::swap(a, b);
            impl.found.push_back({PairKey(*a, *b), a, b});
        }
    } collector(*this);
    found.clear();
    if (triggerTree.m_root)
        for (btDbvt& tree : broadphase.m_sets)
            if (tree.m_root) triggerTree.collideTTpersistentStack(triggerTree.m_root, tree.m_root, collector);
    // Tree traversal gives no useful order, but the merge in Step and the binary search in
    // FindPair both need the pairs sorted by key.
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
    // Merges two sorted lists. With last step's keys {2, 5} and {5, 9} found now, 2 is an exit, 5
    // is carried over and 9 is an enter.
    while (i < pairs.size() || j < found.size()) {
        if (j == found.size() || (i < pairs.size() && pairs[i].key < found[j].key)) {
            // A pair that had no enter delivered on either side ends silently.
            if (pairs[i].entered()) exits.push_back(pairs[i]);
            ++i;
        } else if (i == pairs.size() || found[j].key < pairs[i].key) {
            enters.push_back(found[j++]);
        } else {
            // The flags live in the pair, so they must be copied to the new list to survive the
            // swap. A pair with neither side entered goes to the enters again.
            found[j].enteredA = pairs[i].enteredA;
            found[j].enteredB = pairs[i].enteredB;
            (found[j].entered() ? stays : enters).push_back(found[j]);
            ++i;
            ++j;
        }
    }
    // Must come before any delivery: FindPair searches pairs, and Disable erases from it when a
    // handler turns a collider off.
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
    // Finds the first key not below the wanted one, which may be a larger key, so equality is
    // checked after. The returned pointer holds only until pairs changes.
    auto it = std::lower_bound(pairs.begin(), pairs.end(), probe, KeyLess);
    return it != pairs.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorldImpl::Sides(const TriggerPair& pair, PhysicsBody*& first, PhysicsBody*& second) {
    // Swaps only when b alone is the trigger; two triggers keep their id order.
    const bool bFirst = !pair.a->trigger && pair.b->trigger;
    first = bFirst ? pair.b : pair.a;
    second = bFirst ? pair.a : pair.b;
}

void PhysicsWorldImpl::DeliverExit(const TriggerPair& pair) {
    PhysicsBody *first, *second;
    Sides(pair, first, second);
    for (PhysicsBody* self : {first, second}) {
        // Works from the flags in the caller's copy, since the pair has already left the list of
        // current pairs.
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
        // Refers into pairs, so it must not be used after DeliverSide, whose handlers can erase
        // entries.
        bool& entered = isA ? pair->enteredA : pair->enteredB;
        if (phase == TriggerPhase::Enter) {
            if (entered || !self->owner || !Alive(*self->gameObject)) continue;
            // Set before the handler runs: if that handler disables a collider, Disable copies the
            // pair with this flag and so sends the matching exit.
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
    // A child collider's events also reach the object that holds its Rigidbody; when both are the
    // same object it is listed once.
    if (Rigidbody* rb = self.owner->attachedRigidbody(); rb && &rb->gameObject() != self.gameObject)
        targets[1] = &rb->gameObject();
    for (GameObject* go : targets) {
        if (!go || !Alive(*go)) continue;
        const std::shared_ptr<LifeToken> token = go->lifeToken();
        // By index: handlers may add or remove components.
        for (size_t i = 0; i < go->components().size(); ++i) {
            if (!token->alive || !other.owner) return;
            auto* behaviour = dynamic_cast<Behaviour*>(go->components()[i].get());
            // Behaviours that have not awoken yet, or are about to be destroyed, get no events.
            if (!behaviour || behaviour->IsMarkedForDestroy() || !behaviour->hasAwoken()) continue;
            // The owner is read again for each behaviour, because an earlier handler may have
            // released the other collider.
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
