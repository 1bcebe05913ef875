/*
 * Joins a body, an icon table and two tween settings, filled in through reflection, to a holder
 * found at run time. The holder is kept as a component reference and cast back to its interface at
 * each use. The two event handles live from Awake to OnDestroy, which needs them to unsubscribe.
 */
#pragma once
// The floating icon of a spot's kind: it pops up when its holder (the
// nearest on its object or a parent) opens and shrinks away when it closes.
#include "core/tweens/TweenSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "operations/spots/ISupplySpecificationHolder.h"
#include "operations/supplies/SupplyIcons.h"

class SupplyIconDisplayer : public engine::Behaviour {
public:
    void SetIcon();
    void ShowDisplay();
    void HideDisplay();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SupplyIconDisplayer>& t) {
        t.Field("_body", &SupplyIconDisplayer::_body)
            .Field("_supplyIcons", &SupplyIconDisplayer::_supplyIcons)
            .Field("_imageReference", &SupplyIconDisplayer::_imageReference)
            .Field("_objectScaleUpTweenSettings", &SupplyIconDisplayer::_objectScaleUpTweenSettings)
            .Field("_objectScaleDownTweenSettings", &SupplyIconDisplayer::_objectScaleDownTweenSettings)
            .Field("_showByDefault", &SupplyIconDisplayer::_showByDefault)
            .Method("ShowDisplay", &SupplyIconDisplayer::ShowDisplay)
            .Method("HideDisplay", &SupplyIconDisplayer::HideDisplay);
    }

private:
    // Null both when no holder was found and when the one found has been destroyed, so callers
    // have to test the result.
    ISupplySpecificationHolder* Holder() const { return dynamic_cast<ISupplySpecificationHolder*>(_holder.get()); }

    engine::Ref<engine::GameObject> _body;
    // Not owned. While it is null, SetIcon leaves the image's sprite as it was.
    const SupplyIcons* _supplyIcons = nullptr;
    engine::Ref<engine::Image> _imageReference;
    ObjectScaleTweenSettings _objectScaleUpTweenSettings;
    ObjectScaleTweenSettings _objectScaleDownTweenSettings;
    // When true, Awake shows the body without waiting for the holder's activate event.
    bool _showByDefault = false;
    engine::Tween _scaleTween;
    engine::Ref<engine::Component> _holder;
    engine::EventHandle _activateHandle, _deactivateHandle;
};
