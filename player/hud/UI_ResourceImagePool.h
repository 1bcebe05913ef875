#pragma once
// The pool of reward icons, one pool per resource. Icons live under one HUD
// rectangle and go back under it when returned, so a flight that moved an
// icon elsewhere never leaves it there.
#include <vector>

#include "core/pools/GlobalObjectPool.h"
#include "core/pools/PooledObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/resources/Resource.h"

class UI_ResourceImagePooledObject : public KeyedPooledObject<Resource*> {
public:
    engine::RectTransform* OriginalParent() const { return _originalParent.get(); }
    void SetOriginalParent(engine::RectTransform* parent) { _originalParent.Reset(parent); }
    void SetVisible(bool visible);
    engine::Image* GetImage() const { return _image.get(); }

    void InitializeWithKey(Resource* key) override;
    void Despawn() override;

    static void Reflect(engine::TypeBuilder<UI_ResourceImagePooledObject>& t) {
        t.Base<KeyedPooledObject<Resource*>>("KeyedPooledObject<Resource>")
            .Field("_image", &UI_ResourceImagePooledObject::_image)
            .Field("_originalParent", &UI_ResourceImagePooledObject::_originalParent);
    }

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RectTransform> _originalParent;
};

class UI_ResourceImageObjectPool : public GlobalObjectPool<Resource*, UI_ResourceImagePooledObject> {
public:
    // `count` icons of the resource, their images shown or hidden.
    static std::vector<UI_ResourceImagePooledObject*> GetMany(Resource* key, int count, bool spawnVisible);

    static void Reflect(engine::TypeBuilder<UI_ResourceImageObjectPool>& t) {
        ReflectPoolBase(t);
        t.Field("_parentRectTransform", &UI_ResourceImageObjectPool::_parentRectTransform);
    }

protected:
    UI_ResourceImagePooledObject* CreateAction(Resource* const& key,
                                               const std::shared_ptr<PooledObject::Pool>& pool) override;
    void ReleaseAction(UI_ResourceImagePooledObject* icon) override;

private:
    engine::Ref<engine::RectTransform> _parentRectTransform;
};
