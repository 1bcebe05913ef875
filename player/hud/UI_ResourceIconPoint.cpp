/*
 * Ties the registration to the enabled state, passing the same pair both times because removal
 * requires a matching rectangle.
 */
#include "player/hud/UI_ResourceIconPoint.h"

#include "player/hud/UI_ResourceRewardReceiveAnimation.h"

void UI_ResourceIconPoint::OnEnable() {
    UI_ResourceRewardReceiveAnimation::RegisterResourceIconPoint(_resource, _iconImage.get());
}

void UI_ResourceIconPoint::OnDisable() {
    UI_ResourceRewardReceiveAnimation::UnregisterResourceIconPoint(_resource, _iconImage.get());
}
