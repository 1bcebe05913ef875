#pragma once
// The scene singleton behind the global pools: it makes the engine pools of
// one template object (one pool, or one per key) when it is created, and
// spawns, despawns and destroys the objects they hand out.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "core/pools/PooledObject.h"
#include "core/services/Singleton.h"
#include "core/extensions/TypeName.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace ZanthGames::ObjectPool {

// <TPooledObject, TGlobalObjectPool> for one pool, <TKey, TPooledObject,
// TGlobalObjectPool> for one pool per key.
template <class... T>
class GlobalObjectPoolBase;

template <class TPooledObject, class TGlobalObjectPool>
class GlobalObjectPoolBase<TPooledObject, TGlobalObjectPool> : public Singleton<TGlobalObjectPool> {
    static_assert(std::is_base_of_v<PooledObject, TPooledObject>, "pools hand out pooled objects");

public:
    void Awake() override {
        Singleton<TGlobalObjectPool>::Awake();
        // A second pool of the same kind is on its way out.
        if (Singleton<TGlobalObjectPool>::Instance() == this) OnInitialize();
    }

    static void Reflect(engine::TypeBuilder<GlobalObjectPoolBase>& t) {
        t.template Base<Singleton<TGlobalObjectPool>>(ShortTypeName<Singleton<TGlobalObjectPool>>())
            .Order(-210)
            .Field("_pooledObject", &GlobalObjectPoolBase::_pooledObject)
            .Field("_startSize", &GlobalObjectPoolBase::_startSize)
            .Field("_maxSize", &GlobalObjectPoolBase::_maxSize);
    }

protected:
    virtual void OnInitialize() = 0;
    virtual void GetAction(TPooledObject* pooledObject) { pooledObject->Spawn(); }
    virtual void ReleaseAction(TPooledObject* pooledObject) {
        pooledObject->Despawn();
        // Idle objects wait under the pool, so a level object they were
        // parented under doesn't take them along when it goes.
        pooledObject->Transform().SetParent(&this->transform(), false);
    }
    virtual void DestroyAction(TPooledObject* pooledObject) {
        pooledObject->Destroy();
        engine::Destroy(pooledObject->gameObject());
    }

    // An engine pool over the actions above, sized by the editor values.
    std::shared_ptr<PooledObject::Pool> MakePool(std::function<TPooledObject*()> create) {
        if (_maxSize <= 0)
            throw std::invalid_argument(PoolName() + " has a maximum size of " + std::to_string(_maxSize) +
                                        "; it must be above 0");
        return std::make_shared<PooledObject::Pool>(
            [create = std::move(create)] { return engine::Ref<PooledObject>(create()); },
            [this](engine::Ref<PooledObject>& entry) {
                if (Usable(entry)) GetAction(As(entry));
            },
            [this](engine::Ref<PooledObject>& entry) {
                if (entry) ReleaseAction(As(entry));
            },
            [this](engine::Ref<PooledObject>& entry) {
                if (entry) DestroyAction(As(entry));
            },
            false, _startSize, _maxSize);
    }

    // Takes from `pool`, passing over entries destroyed while they waited.
    TPooledObject* Take(PooledObject::Pool& pool) {
        for (;;) {
            const bool fresh = pool.CountInactive() == 0;
            engine::Ref<PooledObject> entry = pool.Get();
            if (Usable(entry)) return As(entry);
            if (fresh) throw std::runtime_error(PoolName() + " made an object that was destroyed at once");
        }
    }

    // The template, instantiated at the root of the pool's own scene.
    TPooledObject* InstantiatePooledObject() {
        if (!_pooledObject) throw std::runtime_error(PoolName() + " has no pooled object template");
        engine::GameObject& instance = engine::Instantiate(*_pooledObject, &this->transform());
        instance.transform().SetParent(nullptr, false);
        auto* pooled = instance.GetComponent<TPooledObject>();
        if (!pooled) {
            engine::Destroy(instance);
            throw std::runtime_error(PoolName() + ": the template '" + _pooledObject->path() + "' has no " +
                                     ShortTypeName<TPooledObject>() + " on its root object");
        }
        return pooled;
    }

    std::string PoolName() const { return "Object pool named " + this->gameObject().name(); }

    const engine::Template* _pooledObject = nullptr;
    int _startSize = 20;
    int _maxSize = 1000;

private:
    static bool Usable(const engine::Ref<PooledObject>& entry) {
        return entry && !entry->gameObject().IsMarkedForDestroy();
    }
    static TPooledObject* As(const engine::Ref<PooledObject>& entry) { return static_cast<TPooledObject*>(entry.get()); }
};

// How a key reads in messages: an asset or object by its name.
template <class TKey>
std::string PoolKeyName(const TKey& key) {
    using Pointee = std::remove_cv_t<std::remove_pointer_t<TKey>>;
    if constexpr (std::is_pointer_v<TKey> && std::is_base_of_v<engine::Object, Pointee>)
        return key ? key->name() : "null";
    else if constexpr (std::is_constructible_v<std::string, const TKey&>)
        return std::string(key);
    else if constexpr (std::is_enum_v<TKey>)
        return fmt::format("{}", static_cast<std::underlying_type_t<TKey>>(key));
    else if constexpr (std::is_arithmetic_v<TKey>)
        return fmt::format("{}", key);
    else
        return ShortTypeName<TKey>();
}

template <class TKey, class TPooledObject, class TGlobalObjectPool>
class GlobalObjectPoolBase<TKey, TPooledObject, TGlobalObjectPool>
    : public GlobalObjectPoolBase<TPooledObject, TGlobalObjectPool> {
    using Base = GlobalObjectPoolBase<TPooledObject, TGlobalObjectPool>;

public:
    TPooledObject* GetObject(const TKey& key) { return this->Take(GetPool(key)); }

    // A key left out of `_keys` gets its pool now, with a warning.
    PooledObject::Pool& GetPool(const TKey& key) {
        if (auto it = _objectsPools.find(key); it != _objectsPools.end()) return *it->second;
        ZanthLogger::LogWarning(
            "Object pool named " + this->gameObject().name() + " did not contain key " + PoolKeyName(key) +
                " and caused on-demand creation which might affect performance, add keys to object pool in "
                "advance from inspector to improve object pool performance",
            this);
        return AddPool(key);
    }

    static void Reflect(engine::TypeBuilder<GlobalObjectPoolBase>& t) {
        t.template Base<Base>(ShortTypeName<Base>()).Field("_keys", &GlobalObjectPoolBase::_keys);
    }

protected:
    void OnInitialize() override {
        _objectsPools.clear();
        for (const TKey& key : _keys)
            if (!_objectsPools.contains(key)) AddPool(key);
    }

    virtual TPooledObject* CreateAction(const TKey& key, const std::shared_ptr<PooledObject::Pool>& pool) {
        TPooledObject* pooled = this->InstantiatePooledObject();
        pooled->SetPool(pool);
        pooled->Create(key);
        return pooled;
    }

    std::vector<TKey> _keys;
    std::map<TKey, std::shared_ptr<PooledObject::Pool>> _objectsPools;

private:
    PooledObject::Pool& AddPool(const TKey& key) {
        auto pool = this->MakePool([this, key] { return CreateAction(key, _objectsPools.at(key)); });
        _objectsPools[key] = pool;
        return *pool;
    }
};

}  // namespace ZanthGames::ObjectPool
