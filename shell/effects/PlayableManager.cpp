/*
 * Plays pooled effects by key. Awake builds one pool for each accepted database entry, and its
 * callbacks create, spawn, despawn and destroy the objects. A play looks up the pool by key, takes
 * an object that is still alive, prepares it and starts it. Each object is handed its pool at
 * creation. The pool table is filled in Awake, so lookups before that find nothing.
 */
#include "shell/effects/PlayableManager.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"

namespace {

// An object marked for destruction can still be reached through its Ref, so a null test alone
// would let it through.
bool Usable(const engine::Ref<PooledObject>& entry) { return entry && !entry->gameObject().IsMarkedForDestroy(); }

}  // namespace

PlayablePooledObject* PlayableManager::PlayableObjectPool::GetObject() {
    // Objects that went with a level (a default parent there) while they
    // waited are dropped here, never handed out.
    for (;;) {
        // Read before Get, which changes the count. With two dead objects waiting, two passes drop
        // them and the third finds the count at 0 and has a new one made; a failure then ends the
        // loop instead of repeating forever.
        const bool fresh = _objectPool->CountInactive() == 0;
        engine::Ref<PooledObject> entry = _objectPool->Get();
        // The cast holds because CreateObject, the pool's only source, returns nothing but
        // PlayablePooledObject.
        if (Usable(entry)) return static_cast<PlayablePooledObject*>(entry.get());
        if (fresh) return nullptr;  // made and lost at once: reported where it was made
    }
}

void PlayableManager::PlayableObjectPool::Play(const std::function<void(PlayablePooledObject&)>& beforePlay) {
    PlayablePooledObject* object = GetObject();
    if (!object) return;
    if (beforePlay) beforePlay(*object);
    object->Play();
}

void PlayableManager::PlayableObjectPool::PlayAtPosition(const glm::vec3& position) {
    PlayablePooledObject* object = GetObject();
    if (!object) return;
    // Placed before Play, so the effect starts at the new position and not where it was last used.
    object->Transform().SetPosition(position);
    object->Play();
}

void PlayableManager::PlayAtPosition(const std::string& key, const glm::vec3& position) {
    PlayableManager* manager = Instance();
    if (!manager) {
        ZanthLogger::LogWarning("PlayableManager has not yet been initialized");
        return;
    }
    // GetPool returns null for a missing manager and for an unknown key alike; the check above
    // keeps the two warnings apart.
    PlayableObjectPool* pool = GetPool(key);
    if (!pool) {
        ZanthLogger::LogWarning("Playable object not found with key: " + key, manager);
        return;
    }
    pool->PlayAtPosition(position);
}

PlayableManager::PlayableObjectPool* PlayableManager::GetPool(const std::string& key) {
    PlayableManager* manager = Instance();
    if (!manager) return nullptr;
    auto it = manager->_publicObjectPools.find(key);
    return it == manager->_publicObjectPools.end() ? nullptr : it->second.get();
}

PlayablePooledObject* PlayableManager::GetPlayable(const std::string& key) {
    // The object comes back spawned but not playing; starting it is up to the caller.
    PlayableObjectPool* pool = GetPool(key);
    return pool ? pool->GetObject() : nullptr;
}

void PlayableManager::Awake() {
    Singleton<PlayableManager>::Awake();
    if (Instance() != this) return;
    BuildPools();
}

void PlayableManager::BuildPools() {
    _objectPools.clear();
    _publicObjectPools.clear();
    if (!_objectPoolDatabase) {
        ZanthLogger::LogError("PlayableManager has no pooled object database; no effect will play", this);
        return;
    }
    const std::string source = _objectPoolDatabase->assetPath().empty() ? _objectPoolDatabase->name()
                                                                        : _objectPoolDatabase->assetPath();
    for (const PlayablePooledObjectEntry& entry : _objectPoolDatabase->Entries()) {
        // Only accepted entries are in the table: if the first entry of a key was refused for
        // having no template, a later one with that key is still taken.
        if (_objectPools.contains(entry.Key)) {
            ZanthLogger::LogError(source + ": the key '" + entry.Key + "' is listed twice; the later entry is ignored",
                                  this);
            continue;
        }
        if (!entry.Value || entry.MaxSize <= 0) {
            ZanthLogger::LogError(source + ": the entry '" + entry.Key +
                                      (entry.Value ? "' has a maximum size below 1" : "' has no template"),
                                  this);
            continue;
        }
        engine::Transform* parent = nullptr;
        for (const PlayableIdToDefaultParent& record : _defaultParentList)
            if (record.PlayableId == entry.Key) {
                parent = record.DefaultParent.get();
                break;
            }
        // The create function needs the pool it fills; it is set right after.
        auto self = std::make_shared<std::weak_ptr<PooledObject::Pool>>();
        // The parent is read through the Ref at each creation, not fixed here; when it yields
        // null, CreateObject puts the object at the root.
        engine::Ref<engine::Transform> parentRef(parent);
        auto pool = std::make_shared<PooledObject::Pool>(
            [this, entry, parentRef, self]() -> engine::Ref<PooledObject> {
                return engine::Ref<PooledObject>(CreateObject(entry, parentRef.get(), self->lock()));
            },
            [](engine::Ref<PooledObject>& object) {
                if (Usable(object)) object->Spawn();
            },
            [](engine::Ref<PooledObject>& object) {
                if (object) object->Despawn();
            },
            [](engine::Ref<PooledObject>& object) {
                // The object's own Destroy comes first, while its game object is still there. A
                // failed creation leaves a null Ref, which is skipped.
                if (!object) return;
                object->Destroy();
                engine::Destroy(object->gameObject());
            },
            true, entry.StartSize, entry.MaxSize);
        *self = pool;
        // Both tables refer to the same pool; the public one wraps it with the play calls.
        _objectPools[entry.Key] = pool;
        _publicObjectPools[entry.Key] = std::make_unique<PlayableObjectPool>(pool);
    }
}

PlayablePooledObject* PlayableManager::CreateObject(const PlayablePooledObjectEntry& entry, engine::Transform* parent,
                                                    const std::shared_ptr<PooledObject::Pool>& pool) {
    // Without a default parent the object sits at the root of the manager's
    // own scene, so it outlives level changes as the pools do.
    engine::GameObject& instance = engine::Instantiate(*entry.Value, parent ? parent : &transform());
    if (!parent) instance.transform().SetParent(nullptr, false);
    auto* playable = instance.GetComponent<PlayablePooledObject>();
    if (!playable) {
        // The copy already exists by now, so it has to be destroyed before giving up.
        engine::Destroy(instance);
        ZanthLogger::LogError("Playable object '" + entry.Key + "': the template '" + entry.Value->path() +
                                  "' has no PlayablePooledObject on its root object",
                              this);
        return nullptr;
    }
    // The order matters: Create runs on an object that is already inactive and already knows its
    // pool.
    instance.SetActive(false);
    playable->SetPool(pool);
    playable->Create();
    return playable;
}
