#pragma once
// Makes a rectangle the fly-to point of a resource's reward icons while
// enabled, for counters that are not resource displays.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "player/resources/Resource.h"

class UI_ResourceIconPoint : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UI_ResourceIconPoint>& t) {
        t.Field("_iconImage", &UI_ResourceIconPoint::_iconImage).Field("_resource", &UI_ResourceIconPoint::_resource);
    }

private:
    engine::Ref<engine::RectTransform> _iconImage;
    Resource* _resource = nullptr;
};
