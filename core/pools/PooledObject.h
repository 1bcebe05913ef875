#pragma once
// A scene object handed out by a pool and given back instead of destroyed.
// The pool instantiates it, calls Create once, and spawns and despawns it
// on every take and return.
#include <memory>

#include "core/pools/ITransformHolder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class PooledObject : public engine::Behaviour, public virtual ITransformHolder {
public:
    // Entries are references, so one destroyed meanwhile reads as null.
    using Pool = engine::ObjectPool<engine::Ref<PooledObject>>;

    engine::Transform& Transform() override;
    // Once, right after instantiation.
    virtual void Create();
    virtual void Spawn();
    virtual void Despawn();
    // Called just before the pool destroys the object.
    virtual void Destroy() {}
    virtual void SetPool(const std::shared_ptr<Pool>& pool) { _pool = pool; }
    // Despawned and kept by the pool, or destroyed when its free list is full.
    virtual void ReturnToPool();

    static void Reflect(engine::TypeBuilder<PooledObject>& t) { t.Implements("ITransformHolder"); }

protected:
    // Weak: a pool that ended with its scene leaves its objects nothing to return to.
    std::weak_ptr<Pool> _pool;
    engine::Transform* _transformCached = nullptr;
};

// A pooled object made for one key of a keyed pool (an icon per resource).
template <class TKey>
class KeyedPooledObject : public PooledObject {
public:
    using PooledObject::Create;
    virtual void InitializeWithKey(TKey key) = 0;
    virtual void Create(TKey key) {
        InitializeWithKey(key);
        Create();
    }

    static void Reflect(engine::TypeBuilder<KeyedPooledObject>& t) { t.template Base<PooledObject>("PooledObject"); }
};
