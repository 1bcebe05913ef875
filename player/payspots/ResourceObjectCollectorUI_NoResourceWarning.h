#pragma once
// Tells a payer who ran out of the spot's resource: the spot's label shakes
// and turns its outline to the warning colour, and the payer's own bubble
// says what is missing. The rewarded money offer listens to it.
#include <vector>

#include "core/tweens/TweenSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/payspots/IValueCollector.h"

namespace engine {
class Image;
}
class UI_NotificationDisplayHandler;

class ResourceObjectCollectorUI_NoResourceWarning : public engine::Behaviour {
public:
    engine::CallbackList<> RaiseMoneyConditionSatisfied;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The payers' bubbles showing the warning now.
    size_t WarnedCount() const { return _warningDisplays.size(); }

    static void Reflect(engine::TypeBuilder<ResourceObjectCollectorUI_NoResourceWarning>& t);

private:
    void OnMissingChanged(engine::GameObject* payer, bool added);
    void TweenOutline(const engine::Color& to);

    engine::Ref<engine::Transform> _shakeTransform;
    ObjectShakeTweenSettings _shakeSettings;
    engine::Ref<engine::Image> _warningColoredImage;
    engine::Color _warningOutlineColor{1, 0.2f, 0.2f, 1};
    engine::Color _normalOutlineColor{1, 1, 1, 1};
    std::vector<engine::Ref<UI_NotificationDisplayHandler>> _warningDisplays;

    ISingleResourceTypeCollector* _collector = nullptr;
    engine::EventHandle _missingChanged;
};
