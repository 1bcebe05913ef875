/*
 * Hands out reward icons carrying their resource's sprite and restores them on return.
 * CreateAction records the parent each icon starts under, and ReleaseAction despawns the icon and
 * puts it back there. Callers of GetMany must place the icons themselves.
 */
#include "player/hud/UI_ResourceImagePool.h"

#include "engine/core/GameObject.h"

void UI_ResourceImagePooledObject::SetVisible(bool visible) {
    if (_image) _image->SetEnabled(visible);
}

void UI_ResourceImagePooledObject::InitializeWithKey(Resource* key) {
    if (_image && key) _image->SetSprite(key->Icon());
}

void UI_ResourceImagePooledObject::Despawn() {
    KeyedPooledObject<Resource*>::Despawn();
    // A flight starts its icon at scale zero, so without this reset the next user could receive an
    // invisible one. Position is not reset here.
    Transform().SetLocalScale(glm::vec3(1));
    Transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

std::vector<UI_ResourceImagePooledObject*> UI_ResourceImageObjectPool::GetMany(Resource* key, int count,
                                                                               bool spawnVisible) {
    std::vector<UI_ResourceImagePooledObject*> icons;
    // A negative count cast to size_t would become a huge reservation; here it yields an empty
    // list.
    icons.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        UI_ResourceImagePooledObject* icon = Get(key);
        icon->SetVisible(spawnVisible);
        icons.push_back(icon);
    }
    return icons;
}

UI_ResourceImagePooledObject* UI_ResourceImageObjectPool::CreateAction(
    Resource* const& key, const std::shared_ptr<PooledObject::Pool>& pool) {
    UI_ResourceImagePooledObject* icon =
        GlobalObjectPool<Resource*, UI_ResourceImagePooledObject>::CreateAction(key, pool);
    // The configured rectangle wins, then the pool's own; with neither, null is recorded and
    // ReleaseAction falls back to the pool's transform.
    engine::RectTransform* parent = _parentRectTransform.get();
    if (!parent) parent = transform().gameObject().GetComponent<engine::RectTransform>();
    if (parent) icon->transform().SetParent(&parent->transform(), false);
    icon->SetOriginalParent(parent);
    return icon;
}

void UI_ResourceImageObjectPool::ReleaseAction(UI_ResourceImagePooledObject* icon) {
    icon->Despawn();
    engine::RectTransform* parent = icon->OriginalParent();
    icon->transform().SetParent(parent ? &parent->transform() : &transform(), false);
}
