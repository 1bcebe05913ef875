/*
 * Drives game objects from creation to destruction and calls their behaviours' callbacks. Once an
 * object is live, ActivateComponent awakens its behaviours, enters them in the three phase lists
 * and queues their Start. RunPendingStarts marks them started, and only enabled, started
 * behaviours are called by the update passes. Destroy marks and queues; ProcessDestroyQueue later
 * runs the last callbacks and frees the memory. Callbacks can re-enter this code, so state flags
 * are set before Awake, OnEnable and Start run, and ReleaseBehaviour withdraws the raw pointers
 * held in lists and queues before a behaviour is freed.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/SafeInvoke.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"

namespace engine {

// Worlds nest: each constructor saves the previous value and its destructor puts it back, so they
// must be destroyed in reverse order of creation.
World* World::s_current = nullptr;

namespace {
// Lower order goes first and the sequence breaks ties: (order 0, sequence 9) precedes (order 5,
// sequence 2) but follows (order 0, sequence 3).
bool BeforeInOrder(const Behaviour* a, const Behaviour* b, int orderA, int orderB) {
    if (orderA != orderB) return orderA < orderB;
    return a->sequence() < b->sequence();
}
}  // namespace

// ---- BehaviourList ----------------------------------------------------------

bool BehaviourList::Runs(const Behaviour& b) { return b._enabledLive && b._started && !b.IsMarkedForDestroy(); }

// A slot of -1 means not in this list, -2 waiting in _pending, and 0 or more is the index in
// _items. Any value but -1 makes a second Add do nothing.
void BehaviourList::Add(Behaviour& b) {
    if (b._slot[_phase] != -1) return;
    b._slot[_phase] = -2;
    _pending.push_back(&b);
}

void BehaviourList::Remove(Behaviour& b) {
    int& slot = b._slot[_phase];
    if (slot >= 0) {
        // Blanking the entry instead of erasing it keeps the other slots valid and lets a running
        // pass go on by index.
        _items[static_cast<size_t>(slot)] = {nullptr, false};
        ++_holes;
    } else if (slot == -2) {
        std::erase(_pending, &b);
    }
    slot = -1;
    // EndPass dereferences these pointers, so a behaviour about to be freed must not stay among
    // them.
    if (!_startedRunning.empty()) std::erase(_startedRunning, &b);
}

void BehaviourList::Refresh(const Behaviour& b) {
    const int slot = b._slot[_phase];
    if (slot < 0) return;  // pending ones take their flag when they join
    Entry& entry = _items[static_cast<size_t>(slot)];
    const bool runs = Runs(b);
    // During a pass a flag may drop at once but not rise, so a behaviour started midway waits for
    // the next pass. Duplicates here do no harm, since EndPass takes the flag afresh from the
    // state.
    if (runs && !entry.runs && _passing) _startedRunning.push_back(&b);
    else entry.runs = runs;
}

void BehaviourList::EndPass() {
    // Cleared first, or Refresh would push onto the very vector being looped over.
    _passing = false;
    for (const Behaviour* b : _startedRunning) Refresh(*b);
    _startedRunning.clear();
}

void BehaviourList::Flush() {
    if (_pending.empty() && _holes == 0) return;
    // Holes go before the merge because the comparison dereferences every behaviour.
    if (_holes) {
        std::erase_if(_items, [](const Entry& e) { return e.behaviour == nullptr; });
        _holes = 0;
    }
    if (!_pending.empty()) {
        auto less = [](const Entry& a, const Entry& b) {
            return BeforeInOrder(a.behaviour, b.behaviour, a.behaviour->_order, b.behaviour->_order);
        };
        // Only the new tail is sorted, then merged into the part already in order: with 3 old and
        // 2 new entries, [3, 5) is sorted and merged with [0, 3).
        const size_t mid = _items.size();
        for (Behaviour* b : _pending) _items.push_back({b, Runs(*b)});
        std::sort(_items.begin() + static_cast<std::ptrdiff_t>(mid), _items.end(), less);
        std::inplace_merge(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(mid), _items.end(), less);
        _pending.clear();
    }
    // Compaction and merging both shift entries, so every slot is rewritten; this also turns the
    // -2 of the newly joined into an index.
    for (size_t i = 0; i < _items.size(); ++i) _items[i].behaviour->_slot[_phase] = static_cast<int>(i);
}

// ---- World ------------------------------------------------------------------

World::World() : _previous(s_current) {
    s_current = this;
    // The persistent scene is at index 0 for the world's whole life; persistentScene and the
    // fallbacks for the active scene rely on that.
    _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    _activeScene = _scenes.front().get();
}

World::~World() {
    // Runs while this world is still the current one, so OnDisable and OnDestroy reach it through
    // the static facades.
    Shutdown();
    s_current = _previous;
}

void World::Shutdown() {
    while (_scenes.size() > 1) UnloadScene(*_scenes.back());
    if (!_scenes.empty()) {
        Scene& persistent = *_scenes.front();
        // Destroy only marks and queues, so the scene's roots don't change under this loop. The
        // persistent scene itself stays, which lets the destructor call Shutdown again after an
        // explicit call.
        for (GameObject* go : persistent.GetRootGameObjects()) Destroy(go);
        ProcessDestroyQueue();
    }
    _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
}

Scene& World::CreateScene(std::string name, int buildIndex, std::string path) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex, std::move(path)));
    return *_scenes.back();
}

void World::UnloadScene(Scene& scene) {
    if (&scene == _scenes.front().get()) return;
    for (GameObject* go : scene.GetRootGameObjects()) Destroy(go);
    // This drains the whole queue, so objects of other scenes already waiting for destruction go
    // now too.
    ProcessDestroyQueue();
    scene._loaded = false;
    // Cleared before the scene is freed, then pointed at the last remaining scene; there is one at
    // least, as the persistent scene is refused above.
    if (_activeScene == &scene) _activeScene = nullptr;
    std::erase_if(_scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (!_activeScene) _activeScene = _scenes.back().get();
}

GameObject& World::CreateGameObject(std::string name, Transform* parent, Scene* scene, bool constructed) {
    // A parent overrides the scene argument, so a child starts in its parent's scene.
    if (parent) scene = parent->gameObject().scene();
    if (!scene) scene = _activeScene ? _activeScene : _scenes.front().get();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& go = *owned;
    go._constructed = constructed;
    go.SetTypeInfo(TypeRegistry::Instance().Of<GameObject>());
    go._sequence = NextSequence();
    go._transform->_sequence = go._sequence;
    _byId[go.GetInstanceID()] = &go;
    _byId[go._transform->GetInstanceID()] = go._transform;
    // Ownership passes to the scene here; go stays valid because the object itself doesn't move.
    scene->Adopt(std::move(owned));
    if (parent) {
        go._transform->_parent = parent;
        parent->_children.push_back(go._transform);
        parent->NoteTreeChanged();
    } else {
        scene->_roots.push_back(go._transform);
    }
    // Liveness depends on the parent, so it is worked out only after the object is linked into the
    // tree.
    go.RefreshActiveInHierarchy();
    return go;
}

void World::MoveSubtree(GameObject& root, Scene& from, Scene& to) {
    // A scene owns its objects one by one, not through their parents, so each object of the tree
    // must be handed over separately. The root lists are left to the caller.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        subtree.push_back(go);
        for (Transform* child : go->transform().children()) stack.push_back(&child->gameObject());
    }
    for (GameObject* go : subtree) {
        std::unique_ptr<GameObject> owned = from.Release(*go);
        if (!owned) continue;
        to.Adopt(std::move(owned));
        go->_scene = &to;
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform().root();
    GameObject& rootObject = root.gameObject();
    Scene* from = rootObject.scene();
    Scene& to = persistentScene();
    if (from == &to) return;
    if (&root != &object.transform())
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the whole tree of '" +
                         rootObject.name() + "'",
                     &object);
    if (from) std::erase(from->_roots, &root);
    to._roots.push_back(&root);
    if (from) MoveSubtree(rootObject, *from, to);
}

// ---- activation -------------------------------------------------------------

void World::ActivateComponent(Behaviour& b) {
    // Awake comes once, even to a disabled behaviour when its object turns live; OnEnable waits
    // until it is enabled as well.
    if (b.IsMarkedForDestroy()) return;
    if (!b._awoken) {
        // Set before the call, so an Awake that changes its own enabled state can't be awoken a
        // second time.
        b._awoken = true;
        // The order is fixed here because the sorted lists depend on it; a later change of
        // executionOrder() has no effect on them.
        b._order = b.executionOrder();
        for (int phase = 0; phase < 3; ++phase) _lists[phase].Add(b);
        SafeInvoke("Awake", &b, [&] { b.Awake(); });
    }
    // Checked after Awake, which may have disabled the behaviour, switched off its object,
    // destroyed it, or already enabled it through a nested call.
    if (b._enabled && !b._enabledLive && b.gameObject()._live && !b.IsMarkedForDestroy()) {
        b._enabledLive = true;
        RefreshRuns(b);
        QueueStart(b);
        SafeInvoke("OnEnable", &b, [&] { b.OnEnable(); });
    }
}

void World::DeactivateComponent(Behaviour& b) {
    // Pairs each OnDisable with an earlier OnEnable. The behaviour keeps its list slots and any
    // queued Start, which is skipped if it is still disabled when its turn comes.
    if (!b._enabledLive) return;
    b._enabledLive = false;
    RefreshRuns(b);
    SafeInvoke("OnDisable", &b, [&] { b.OnDisable(); });
}

void World::OnLiveChanged(GameObject& go) {
    if (!go._live) {
        // Indexed, with the size read each time, because OnDisable may add components and move the
        // array.
        for (size_t i = 0; i < go._components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go._components[i].get())) {
                DeactivateComponent(*b);
                _routines.StopAll(b);
            }
        // Copied because callbacks further down may change the list of children.
        std::vector<Transform*> children = go._transform->children();
        for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
        return;
    }
    // The whole subtree turns live before any Awake, as when a batch is
    // built, so an Awake finds the active children below it. Then parents
    // before children (depth first), each object's components in order; an
    // Awake that switched an object off leaves it out.
    std::vector<GameObject*> woken;
    std::vector<GameObject*> pending{&go};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        woken.push_back(object);
        const std::vector<Transform*>& children = object->_transform->children();
        // Pushed in reverse so the stack pops them in order: for children A and B it pushes B then
        // A, and A with its subtree comes first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            GameObject& c = (*it)->gameObject();
            if (c._live || !c._constructed || !c._activeSelf || c.IsMarkedForDestroy()) continue;
            c._live = true;
            pending.push_back(&c);
        }
    }
    for (GameObject* object : woken)
        for (size_t i = 0; i < object->_components.size() && object->_live; ++i)
            if (auto* b = dynamic_cast<Behaviour*>(object->_components[i].get())) ActivateComponent(*b);
}

void World::OnEnabledChanged(Behaviour& b) {
    // Nothing is lost on an object that isn't live: ActivateComponent reads _enabled when it turns
    // live.
    if (!b.gameObject()._live) return;
    if (b._enabled) ActivateComponent(b);
    else DeactivateComponent(b);
}

void World::QueueStart(Behaviour& b) {
    if (b._started || b._startQueued) return;
    b._startQueued = true;
    _startQueue.push_back(&b);
}

void World::FinishConstruction(const std::vector<GameObject*>& batch, bool byExecutionOrder) {
    for (GameObject* go : batch) go->_constructed = true;
    // Liveness is settled for the whole batch before any Awake, so an Awake
    // sees every object of the batch in its final active state.
    std::vector<GameObject*> wasLive;
    // Reads the parent's result, so a batch must list parents before their children.
    for (GameObject* go : batch) {
        const Transform* parent = go->_transform->parent();
        const bool parentLive = parent ? parent->gameObject()._live : true;
        go->_live = go->_activeSelf && parentLive && !go->IsMarkedForDestroy();
    }
    std::vector<Behaviour*> order;
    for (GameObject* go : batch)
        if (go->_live)
            for (const auto& c : go->_components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) order.push_back(b);
    if (byExecutionOrder) {
        // Stable, so equal orders keep batch order: 0, -5, 0 becomes -5 and then the two zeros as
        // they stood.
        std::stable_sort(order.begin(), order.end(), [](const Behaviour* a, const Behaviour* b) {
            return a->executionOrder() < b->executionOrder();
        });
    }
    for (Behaviour* b : order)
        if (b->gameObject()._live) ActivateComponent(*b);
}

void World::RunPendingStarts() {
    // Repeats until the queue is empty, so behaviours enabled by a Start get their own Start
    // within this same call.
    while (!_startQueue.empty()) {
        // The batch is a member so that ReleaseBehaviour can blank entries destroyed by an earlier
        // Start; the null check below skips them.
        _startBatch.swap(_startQueue);
        _startQueue.clear();
        std::stable_sort(_startBatch.begin(), _startBatch.end(), [](const Behaviour* a, const Behaviour* b) {
            return BeforeInOrder(a, b, a->_order, b->_order);
        });
        for (size_t i = 0; i < _startBatch.size(); ++i) {
            Behaviour* b = _startBatch[i];
            if (!b) continue;
            // Cleared even when Start is skipped, so that enabling the behaviour again can queue
            // it again.
            b->_startQueued = false;
            if (b->_started || !b->_enabledLive || b->IsMarkedForDestroy()) continue;
            b->_started = true;
            RefreshRuns(*b);
            SafeInvoke("Start", b, [&] { b->Start(); });
        }
        _startBatch.clear();
    }
}

void World::RefreshRuns(const Behaviour& b) {
    for (BehaviourList& list : _lists) list.Refresh(b);
}

template <int Phase> void World::RunPhase() {
    static constexpr std::string_view kNames[] = {"FixedUpdate", "Update", "LateUpdate"};
    // Behaviours live apart on the heap: fetching a few ahead hides the wait for them.
    constexpr size_t kLookAhead = 8;
    BehaviourList& list = _lists[Phase];
    // Must come before the pass begins, as it moves entries and rewrites slots.
    list.Flush();
    list.BeginPass();
    // The array holds still during the pass: additions wait, removals leave holes.
    const BehaviourList::Entry* items = list.items().data();
    const size_t count = list.items().size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kLookAhead < count) {
            const char* ahead = reinterpret_cast<const char*>(items[i + kLookAhead].behaviour);
            if (ahead) {
                // At i = 0 this fetches entry 8. The second fetch reaches just past the base
                // class, where a derived class's own fields begin.
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + sizeof(Behaviour));
            }
        }
        // Read at call time, so a behaviour disabled or destroyed earlier in the pass is left out;
        // holes carry false and are never dereferenced.
        if (!items[i].runs) continue;
        Behaviour* b = items[i].behaviour;
        SafeInvoke(kNames[Phase], b, [b] {
            if constexpr (Phase == Behaviour::kFixed) b->FixedUpdate();
            else if constexpr (Phase == Behaviour::kUpdate) b->Update();
            else b->LateUpdate();
        });
        // A behaviour destroyed inside its own callback has left the array already.
        if (items[i].behaviour == b && !b->_wants[Phase]) list.Remove(*b);
    }
    list.EndPass();
}

void World::RunFixedUpdate() { RunPhase<Behaviour::kFixed>(); }
void World::RunUpdate() { RunPhase<Behaviour::kUpdate>(); }
void World::RunLateUpdate() { RunPhase<Behaviour::kLate>(); }

void World::BroadcastApplicationPause(bool paused) {
    // Gathered before the first callback; the check below leaves out those an earlier callback
    // disabled.
    std::vector<Behaviour*> targets = FindObjectsOfType<Behaviour>(false);
    for (Behaviour* b : targets)
        if (b->_enabledLive) SafeInvoke("OnApplicationPause", b, [&] { b->OnApplicationPause(paused); });
}

// ---- destruction ------------------------------------------------------------

void World::Destroy(Object* object) {
    if (!object || object->IsMarkedForDestroy()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // The whole subtree is marked at once, which stops its updates in the current pass,
            // but only the top object is queued.
            g->MarkForDestroy();
            for (const auto& c : g->_components) {
                c->MarkForDestroy();
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) RefreshRuns(*b);
            }
            for (Transform* child : g->_transform->children()) stack.push_back(&child->gameObject());
        }
    } else if (dynamic_cast<Transform*>(object)) {
        Log::Error("A Transform can't be destroyed; destroy its game object instead", object);
        return;
    } else if (dynamic_cast<Component*>(object)) {
        object->MarkForDestroy();
        if (auto* b = dynamic_cast<Behaviour*>(object)) RefreshRuns(*b);
    } else {
        return;  // data assets live for the whole run
    }
    // The token outlives the object, so the queue can tell that an entry was already freed, for
    // example along with its parent.
    _destroyQueue.emplace_back(object, object->lifeToken());
}

void World::DestroyImmediate(GameObject& object) {
    // Marks the tree and also queues it; ProcessDestroyQueue later skips that entry because its
    // token is dead.
    Destroy(&object);
    DestroyNow(object);
}

void World::ProcessDestroyQueue() {
    while (!_destroyQueue.empty()) {
        // Taken out first, since OnDestroy may queue more; the outer loop picks those up.
        auto batch = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& [object, token] : batch) {
            if (!token->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(object)) DestroyNow(*c);
        }
    }
}

void World::CollectDestroyCallbacks(GameObject& go, std::vector<GameObject*>& postOrder) {
    std::vector<Transform*> children = go._transform->children();
    // Children precede their parent: for R with children A and B, and A1 under A, the order is A1,
    // A, B, R.
    for (Transform* child : children) CollectDestroyCallbacks(child->gameObject(), postOrder);
    postOrder.push_back(&go);
}

void World::ReleaseBehaviour(Behaviour& b) {
    _routines.StopAll(&b);
    for (auto& list : _lists) list.Remove(b);
    if (b._startQueued) {
        std::replace(_startQueue.begin(), _startQueue.end(), &b, static_cast<Behaviour*>(nullptr));
        std::replace(_startBatch.begin(), _startBatch.end(), &b, static_cast<Behaviour*>(nullptr));
        // The waiting queue must hold no nulls because its sort dereferences entries, while the
        // running batch keeps them so its indices don't shift.
        std::erase(_startQueue, nullptr);
    }
}

void World::DestroyNow(GameObject& root) {
    std::vector<GameObject*> postOrder;
    CollectDestroyCallbacks(root, postOrder);
    std::vector<std::shared_ptr<LifeToken>> tokens;
    // Taken before the callbacks, which may free some of these objects; the freeing loop below
    // asks the tokens.
    for (GameObject* go : postOrder) tokens.push_back(go->lifeToken());
    // Every callback runs while the whole tree still exists, children first.
    for (GameObject* go : postOrder) {
        for (size_t i = 0; i < go->_components.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->_components[i].get());
            if (!b) continue;
            DeactivateComponent(*b);
            // A behaviour that was never awoken gets no OnDestroy.
            if (b->_awoken) SafeInvoke("OnDestroy", b, [&] { b->OnDestroy(); });
            ReleaseBehaviour(*b);
        }
    }
    for (size_t i = 0; i < postOrder.size(); ++i) {
        GameObject* go = postOrder[i];
        if (!tokens[i]->alive) continue;
        go->_live = false;
        FreeObject(*go);
    }
}

void World::FreeObject(GameObject& go) {
    // Children created during the callbacks go with their parent.
    std::vector<Transform*> children = go._transform->children();
    for (Transform* child : children) {
        GameObject& c = child->gameObject();
        for (const auto& comp : c._components)
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) ReleaseBehaviour(*b);
        FreeObject(c);
    }
    Scene* scene = go._scene;
    Transform& t = *go._transform;
    // The parent or the scene's root list holds a raw pointer to this transform, which must go
    // before the object does.
    if (t._parent) t.DetachFromParent();
    else if (scene) std::erase(scene->_roots, &t);
    for (const auto& c : go._components) Unindex(*c);
    Unindex(go);
    if (scene) scene->Release(go).reset();  // the object itself goes last
}

void World::DestroyNow(Component& c) {
    // Fetched first because c is gone after the erase below, while its owner is still needed.
    GameObject& go = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        DeactivateComponent(*b);
        if (b->_awoken) SafeInvoke("OnDestroy", b, [&] { b->OnDestroy(); });
        ReleaseBehaviour(*b);
    }
    Unindex(c);
    auto it = std::find_if(go._components.begin(), go._components.end(),
                           [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != go._components.end()) {
        go._components.erase(it);
        go._transform->NoteTreeChanged();
    }
}

void World::Unindex(Object& o) { _byId.erase(o.GetInstanceID()); }

Object* World::FindByInstanceId(std::int64_t id) const {
    // Marked objects are still found until they are freed.
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

// ---- queries ----------------------------------------------------------------

bool World::VisitTree(const GameObject& go, bool includeInactive, const std::function<bool(Component&)>& visit) const {
    // True means carry on, so an inactive subtree is skipped without ending the search; false from
    // visit stops the whole walk.
    if (!includeInactive && !go._live) return true;
    for (const auto& c : go._components) {
        if (!includeInactive) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
        }
        if (!visit(*c)) return false;
    }
    for (Transform* child : go._transform->children())
        if (!VisitTree(child->gameObject(), includeInactive, visit)) return false;
    return true;
}

GameObject* World::FindGameObject(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachComponent(false, [&](Component& c) {
        // Matching only on the Transform tests an object once rather than once per component. The
        // first match in scene order wins, and inactive objects aren't seen.
        if (dynamic_cast<Transform*>(&c) && c.gameObject().name() == name) found = &c.gameObject();
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachComponent(false, [&](Component& c) {
        if (dynamic_cast<Transform*>(&c) && c.gameObject().CompareTag(tag)) out.push_back(&c.gameObject());
        return true;
    });
    return out;
}

}  // namespace engine
