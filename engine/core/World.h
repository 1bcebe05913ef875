#pragma once
// The world: every loaded scene and the lifecycle of their objects. It calls
// the callbacks in the order the engine promises (creation order, Start
// before the first Update, deferred destruction) and runs the routines.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class AssetProvider;

// Behaviours of one update phase, sorted by (execution order, sequence),
// each beside the flag that says whether it runs, so a pass reads this dense
// array alone until it calls a behaviour. Additions, and behaviours that come
// to run while the pass is on, wait until the next pass; removals leave holes
// compacted then.
class BehaviourList {
public:
    struct Entry {
        Behaviour* behaviour;
        bool runs;  // enabled on a live object, started and not marked for destruction
    };
    explicit BehaviourList(int phase) : _phase(phase) {}
    void Add(Behaviour& b);
    void Remove(Behaviour& b);
    // Takes the behaviour's flag from its state.
    void Refresh(const Behaviour& b);
    // Folds pending additions in and closes holes; called at the start of a pass.
    void Flush();
    void BeginPass() { _passing = true; }
    void EndPass();
    const std::vector<Entry>& items() const { return _items; }

private:
    static bool Runs(const Behaviour& b);
    int _phase;
    bool _passing = false;
    std::vector<Entry> _items;
    std::vector<Behaviour*> _pending;
    std::vector<const Behaviour*> _startedRunning;  // during the pass; they run from the next
    size_t _holes = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the static facades (GameObject::Create, Destroy, Find...) use.
    static World* Current() { return s_current; }

    Scene& persistentScene() { return *_scenes.front(); }
    Scene* activeScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene) { _activeScene = scene; }
    Scene& CreateScene(std::string name, int buildIndex, std::string path = {});
    // Destroys every object of the scene now (OnDisable, OnDestroy) and removes it.
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }

    // An object of `scene` (the parent's scene, else the active one). Objects
    // created unconstructed get no callbacks until FinishConstruction.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr,
                                 bool constructed = true);
    void DontDestroyOnLoad(GameObject& object);
    static void MoveSubtree(GameObject& root, Scene& from, Scene& to);

    // Marks an object (with its children) or a component; it goes at the end of the frame.
    void Destroy(Object* object);
    // Destroys an object and its children now, with their callbacks.
    void DestroyImmediate(GameObject& object);
    // Wakes a freshly built batch: Awake and OnEnable for every component of
    // its live objects, in execution order or in tree order.
    void FinishConstruction(const std::vector<GameObject*>& batch, bool byExecutionOrder);

    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyQueue();
    void BroadcastApplicationPause(bool paused);
    // Destroys every scene with the usual callbacks; the world is empty afterwards.
    void Shutdown();

    RoutineScheduler& routines() { return _routines; }
    void SetAssetProvider(AssetProvider* provider) { _assets = provider; }
    AssetProvider* assets() const { return _assets; }

    Object* FindByInstanceId(std::int64_t id) const;

    // Components of type T in scene order (scenes in load order, then depth
    // first). Without includeInactive only enabled components of live objects.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponent(includeInactive, [&out](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachComponent(includeInactive, [&found](Component& c) {
            found = dynamic_cast<T*>(&c);
            return found == nullptr;
        });
        return found;
    }
    GameObject* FindGameObject(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    std::uint64_t NextSequence() { return ++_sequence; }

private:
    friend class GameObject;
    friend class Behaviour;

    template <class F> void ForEachComponent(bool includeInactive, F&& visit) const;
    bool VisitTree(const GameObject& go, bool includeInactive, const std::function<bool(Component&)>& visit) const;

    void ActivateComponent(Behaviour& b);
    void DeactivateComponent(Behaviour& b);
    void OnLiveChanged(GameObject& go);
    void OnEnabledChanged(Behaviour& b);
    void QueueStart(Behaviour& b);
    template <int Phase> void RunPhase();
    void RefreshRuns(const Behaviour& b);
    void CollectDestroyCallbacks(GameObject& go, std::vector<GameObject*>& postOrder);
    void DestroyNow(GameObject& go);
    void DestroyNow(Component& c);
    void ReleaseBehaviour(Behaviour& b);
    void FreeObject(GameObject& go);
    void Unindex(Object& o);

    static World* s_current;
    World* _previous = nullptr;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    BehaviourList _lists[3] = {BehaviourList(0), BehaviourList(1), BehaviourList(2)};
    std::vector<Behaviour*> _startQueue;
    std::vector<Behaviour*> _startBatch;
    std::vector<std::pair<Object*, std::shared_ptr<LifeToken>>> _destroyQueue;
    RoutineScheduler _routines;
    AssetProvider* _assets = nullptr;
    std::uint64_t _sequence = 0;
    std::unordered_map<std::int64_t, Object*> _byId;
};

template <class F> void World::ForEachComponent(bool includeInactive, F&& visit) const {
    std::function<bool(Component&)> fn = visit;
    for (const auto& scene : _scenes)
        for (Transform* root : scene->roots())
            if (!VisitTree(root->gameObject(), includeInactive, fn)) return;
}

// Static facades over the current world, for game code.
inline void Destroy(Object* object) { World::Current()->Destroy(object); }
inline void Destroy(Object& object) { World::Current()->Destroy(&object); }
inline void DontDestroyOnLoad(GameObject& object) { World::Current()->DontDestroyOnLoad(object); }
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current()->FindObjectsOfType<T>(includeInactive);
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return World::Current()->FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
