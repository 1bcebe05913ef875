#pragma once
// Money and materials in the world: a pooled object of one resource carrying
// an integer value, and the pools that hand them out by resource.
#include <glm/vec3.hpp>

#include "core/pools/AnimatedPooledObject.h"
#include "core/pools/GlobalObjectPool.h"
#include "engine/core/ObjectBuilder.h"
#include "core/services/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "player/resourceobjects/IValueHolder.h"
#include "player/resources/Resource.h"

template <class TResource>
class GenericResourceObject : public AnimatedKeyedPooledObject<TResource*>, public IValueHolder<int> {
    using Base = AnimatedKeyedPooledObject<TResource*>;

public:
    TResource* GetResource() const { return _resource; }
    int Value() const override { return _value; }
    void SetValue(int value) override { _value = value; }

    // Loose drops are picked while their collider is on; a flying or carried
    // object has it off.
    bool IsPickupable() const { return _collider && _collider->enabled(); }
    void SetPickupable(bool pickupable) {
        if (_collider) _collider->SetEnabled(pickupable);
    }

    void SetPositionAndValue(const glm::vec3& position, int value) {
        this->Transform().SetPosition(position);
        _value = value;
    }

    // Once per pooled instance: the resource's look becomes its child.
    void InitializeWithKey(TResource* key) override {
        _resource = key;
        SetPickupable(false);
        if (key && key->Template()) engine::Instantiate(*key->Template(), &this->Transform());
    }

    // Every take from the pool starts from a clean placement.
    void Spawn() override {
        Base::Spawn();
        SetPickupable(false);
        engine::Transform& transform = this->Transform();
        transform.SetParent(nullptr, false);
        transform.SetLocalScale(glm::vec3(1.0f));
        transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    static void Reflect(engine::TypeBuilder<GenericResourceObject>& t) {
        t.template Base<Base>(ShortTypeName<Base>())
            .Implements("IValueHolder")
            .Field("_collider", &GenericResourceObject::_collider);
    }

private:
    engine::Ref<engine::Collider> _collider;
    TResource* _resource = nullptr;
    int _value = 0;
};

class ResourceObject : public GenericResourceObject<Resource> {
public:
    static void Reflect(engine::TypeBuilder<ResourceObject>& t) {
        t.Base<GenericResourceObject<Resource>>(ShortTypeName<GenericResourceObject<Resource>>());
    }
};

class ResourceObjectPool : public GlobalObjectPool<Resource*, ResourceObject> {
public:
    // Spawned from the live pool's pool for `resource`, carrying `value`.
    static ResourceObject* Get(Resource* resource, int value);
    static ResourceObject* Get(Resource* resource, int value, const glm::vec3& position);

    static void Reflect(engine::TypeBuilder<ResourceObjectPool>& t) { ReflectPoolBase(t); }
};

// The scene's money: customers drop their payments through it.
class MoneyObjectPool : public Singleton<MoneyObjectPool> {
public:
    static ResourceObject* Get(int value, const glm::vec3& position);
    Resource* MoneyResource() const { return _moneyResource; }

    static void Reflect(engine::TypeBuilder<MoneyObjectPool>& t) {
        t.Base<Singleton<MoneyObjectPool>>(ShortTypeName<Singleton<MoneyObjectPool>>())
            .Field("_moneyResource", &MoneyObjectPool::_moneyResource);
    }

private:
    Resource* _moneyResource = nullptr;
};
