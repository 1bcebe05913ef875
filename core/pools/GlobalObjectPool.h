#pragma once
// Singleton pools of one template object, reached statically:
//
//     SupplyObject* towel = GlobalObjectPool<SupplyObject>::Get();
//     ResourceObject* log = GlobalObjectPool<Resource*, ResourceObject>::Get(wood);
//
// A closing class (class SupplyObjectPool : public GlobalObjectPool<SupplyObject>)
// registers its generic bases with `ReflectPoolBase(t)` in its own Reflect;
// the singleton slot stays the generic pool's.
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "core/pools/GlobalObjectPoolBase.h"

// <TPooledObject> for one pool, <TKey, TPooledObject> for one pool per key.
template <class... T>
class GlobalObjectPool;

template <class TPooledObject>
class GlobalObjectPool<TPooledObject>
    : public ZanthGames::ObjectPool::GlobalObjectPoolBase<TPooledObject, GlobalObjectPool<TPooledObject>> {
    using Base = ZanthGames::ObjectPool::GlobalObjectPoolBase<TPooledObject, GlobalObjectPool<TPooledObject>>;

public:
    // Spawned, from the live pool (an error when the scene has none).
    static TPooledObject* Get() { return GetPool().GetObject(); }
    static GlobalObjectPool& GetPool() { return Base::Live(); }
    TPooledObject* GetObject() {
        if (!_objectPool) throw std::logic_error(this->PoolName() + " has no pool: its creation failed");
        return this->Take(*_objectPool);
    }

    static void Reflect(engine::TypeBuilder<GlobalObjectPool>& t) { t.template Base<Base>(ShortTypeName<Base>()); }
    template <class TClosing> static void ReflectPoolBase(engine::TypeBuilder<TClosing>& t) {
        t.template Base<GlobalObjectPool>(ShortTypeName<GlobalObjectPool>());
    }

protected:
    void OnInitialize() override {
        _objectPool = this->MakePool([this] { return CreateAction(); });
    }
    virtual TPooledObject* CreateAction() {
        TPooledObject* pooled = this->InstantiatePooledObject();
        pooled->SetPool(_objectPool);
        pooled->Create();
        return pooled;
    }

    std::shared_ptr<PooledObject::Pool> _objectPool;
};

template <class TKey, class TPooledObject>
class GlobalObjectPool<TKey, TPooledObject>
    : public ZanthGames::ObjectPool::GlobalObjectPoolBase<TKey, TPooledObject, GlobalObjectPool<TKey, TPooledObject>> {
    using Base = ZanthGames::ObjectPool::GlobalObjectPoolBase<TKey, TPooledObject, GlobalObjectPool<TKey, TPooledObject>>;

public:
    // Spawned, from the live pool's pool for `key`.
    static TPooledObject* Get(const TKey& key) { return Base::Live().GetObject(key); }

    static void Reflect(engine::TypeBuilder<GlobalObjectPool>& t) { t.template Base<Base>(ShortTypeName<Base>()); }
    template <class TClosing> static void ReflectPoolBase(engine::TypeBuilder<TClosing>& t) {
        t.template Base<GlobalObjectPool>(ShortTypeName<GlobalObjectPool>());
    }
};
