#pragma once
// A pay spot's label: the resource's icon, what is still to pay and a fill
// of what is paid; it swells while someone pays and shrinks away once paid.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "player/payspots/IValueCollector.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ResourceObjectCollectorUI : public engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<ResourceObjectCollectorUI>& t);

private:
    void Refresh(bool animate);
    void ScaleTo(float scale, float duration, engine::Ease ease);

    engine::Ref<engine::Image> _fillImage;
    engine::Ref<engine::Image> _resourceIcon;
    engine::Ref<engine::Text> _remainingAmountText;
    engine::Ref<engine::Transform> _collectingScaledObject;
    std::string _numberFormat = "#.##";
    float _fillDuration = 0;
    float _scale = 1.1f;
    float _scaleUpDuration = 0.5f;
    engine::Ease _scaleUpEase = engine::Ease::Linear;
    float _scaleDownDuration = 0.5f;
    engine::Ease _scaleDownEase = engine::Ease::Linear;
    float _disappearDuration = 0.5f;
    engine::Ease _disappearEase = engine::Ease::Linear;

    ISingleResourceTypeCollector* _collector = nullptr;
    engine::EventHandle _amountChanged, _started, _ended, _completed;
};
