#pragma once
// Builds one object pool per entry of the effects table and plays effects
// by key at world positions:
//
//     PlayableManager::PlayAtPosition("hit", target.position());
//     if (auto* text = PlayableManager::GetPlayable<PlayableTextFadeAway>("plus")) text->Play(at, "+5");
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/pools/PooledObject.h"
#include "core/services/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shell/effects/PlayablePooledObject.h"
#include "shell/effects/PlayablePooledObjectDatabase.h"

class PlayableManager : public Singleton<PlayableManager> {
public:
    // Editor drop-down query name; the drop-down source is empty at run time.
    static constexpr const char* PlayableIdsQuery = "";

    struct PlayableIdToDefaultParent {
        std::string PlayableId;
        engine::Ref<engine::Transform> DefaultParent;
        static void Reflect(engine::TypeBuilder<PlayableIdToDefaultParent>& t) {
            t.Field("PlayableId", &PlayableIdToDefaultParent::PlayableId)
                .Field("DefaultParent", &PlayableIdToDefaultParent::DefaultParent);
        }
    };

    // One key's pool as game code sees it.
    class PlayableObjectPool {
    public:
        explicit PlayableObjectPool(std::shared_ptr<PooledObject::Pool> pool) : _objectPool(std::move(pool)) {}

        // Spawned (active, lifetime started) and not played.
        PlayablePooledObject* GetObject();
        // Null when the key's objects are not Ts; the object taken goes straight back.
        template <class T> T* GetObject() {
            PlayablePooledObject* object = GetObject();
            if (auto* typed = dynamic_cast<T*>(object)) return typed;
            if (object) object->ReturnToPool();
            return nullptr;
        }
        void Play(const std::function<void(PlayablePooledObject&)>& beforePlay);
        void PlayAtPosition(const glm::vec3& position);

        const PooledObject::Pool& pool() const { return *_objectPool; }

    private:
        std::shared_ptr<PooledObject::Pool> _objectPool;
    };

    static void PlayAtPosition(const std::string& key, const glm::vec3& position);
    static PlayableObjectPool* GetPool(const std::string& key);
    static PlayablePooledObject* GetPlayable(const std::string& key);
    template <class T> static T* GetPlayable(const std::string& key) {
        PlayableObjectPool* pool = GetPool(key);
        return pool ? pool->GetObject<T>() : nullptr;
    }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<PlayableManager>& t) {
        t.Base<Singleton<PlayableManager>>("Singleton<PlayableManager>")
            .Order(-210)
            .Field("_objectPoolDatabase", &PlayableManager::_objectPoolDatabase)
            .Field("_defaultParentList", &PlayableManager::_defaultParentList);
    }

private:
    void BuildPools();
    PlayablePooledObject* CreateObject(const PlayablePooledObjectEntry& entry, engine::Transform* parent,
                                       const std::shared_ptr<PooledObject::Pool>& pool);

    PlayablePooledObjectDatabase* _objectPoolDatabase = nullptr;
    std::vector<PlayableIdToDefaultParent> _defaultParentList;
    std::map<std::string, std::shared_ptr<PooledObject::Pool>> _objectPools;
    std::map<std::string, std::unique_ptr<PlayableObjectPool>> _publicObjectPools;
};
