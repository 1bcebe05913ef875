/*
 * Couples a resource to the widgets that show it, with separate lifetimes for its two links. The
 * amount subscription and punch tween are set up once in Start and released in OnDestroy, while
 * the icon point comes and goes with the enabled state. Widget references may be left unset, and
 * the code skips the parts that need them.
 */
#pragma once
// One HUD counter: the resource's icon and its amount, abbreviated, hidden
// while the amount is zero and punched on every change. While it shows, its
// icon is where reward icons of that resource fly to.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/resources/Resource.h"

class UI_ResourceDisplay : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ::Resource* Resource() const { return _resource; }
    engine::Text* AmountText() const { return _amountText.get(); }

    static void Reflect(engine::TypeBuilder<UI_ResourceDisplay>& t) {
        t.Field("_resource", &UI_ResourceDisplay::_resource)
            .Field("_iconImage", &UI_ResourceDisplay::_iconImage)
            .Field("_iconBackgroundImage", &UI_ResourceDisplay::_iconBackgroundImage)
            .Field("_amountText", &UI_ResourceDisplay::_amountText)
            .Field("_numberFormat", &UI_ResourceDisplay::_numberFormat)
            .Field("_force", &UI_ResourceDisplay::_force)
            .Field("_duration", &UI_ResourceDisplay::_duration)
            .Field("_registerAsResourceIconPoint", &UI_ResourceDisplay::_registerAsResourceIconPoint);
    }

private:
    // Requires a non-null _resource. Start passes false so the first fill does not punch; the
    // change handler passes true.
    void Refresh(bool pulse);
    engine::RectTransform* IconRect() const;

    ::Resource* _resource = nullptr;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Image> _iconBackgroundImage;
    engine::Ref<engine::Text> _amountText;
    // Applies from 1,000 upwards, to the abbreviated quotient: 1500 shows as 1.5K, while 999 is
    // written plainly.
    std::string _numberFormat = "#.##";
    float _force = 0.2f;
    float _duration = 0.1f;
    bool _registerAsResourceIconPoint = true;

    engine::Tween _scaleTween;
    // Set only when Start had a text to punch, so _scaleTween is not used before it has been
    // created.
    bool _hasScaleTween = false;
    engine::EventHandle _amountSubscription;
    bool _subscribed = false;
};
