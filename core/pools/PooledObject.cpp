#include "core/pools/PooledObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

engine::Transform& PooledObject::Transform() { return _transformCached ? *_transformCached : transform(); }

void PooledObject::Create() { _transformCached = &transform(); }

void PooledObject::Spawn() { gameObject().SetActive(true); }

void PooledObject::Despawn() { gameObject().SetActive(false); }

void PooledObject::ReturnToPool() {
    // Already going with a destroyed parent: moved under the pool it would
    // leave that destruction and stay marked for good, so it just goes.
    if (gameObject().IsMarkedForDestroy()) return;
    std::shared_ptr<Pool> pool = _pool.lock();
    if (!pool) {
        engine::Destroy(gameObject());
        return;
    }
    pool->Release(engine::Ref<PooledObject>(this));
}
