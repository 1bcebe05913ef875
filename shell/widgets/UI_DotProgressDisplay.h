#pragma once
// A row of dots for a multi-step task: dots before the current step lit.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

class UI_DotProgressDisplay : public engine::Behaviour {
public:
    // count - 1 dots (the last step needs none), made from the dot template.
    void Initialize(int count);
    // Dot i lit when i < progress - 1: progress 1 lights none, progress `count` all.
    void UpdateProgress(int progress);

    const std::vector<engine::Ref<engine::Image>>& DotImages() const { return _dotImages; }

    static void Reflect(engine::TypeBuilder<UI_DotProgressDisplay>& t) {
        t.Field("_dotTemplate", &UI_DotProgressDisplay::_dotTemplate)
            .Field("_dotsParent", &UI_DotProgressDisplay::_dotsParent)
            .Field("_activeColor", &UI_DotProgressDisplay::_activeColor)
            .Field("_inactiveColor", &UI_DotProgressDisplay::_inactiveColor)
            .Method("Initialize", &UI_DotProgressDisplay::Initialize)
            .Method("UpdateProgress", &UI_DotProgressDisplay::UpdateProgress);
    }

private:
    engine::Ref<engine::Image> _dotTemplate;
    engine::Ref<engine::Transform> _dotsParent;
    engine::Color _activeColor = engine::Color::White();
    engine::Color _inactiveColor = engine::Color(1, 1, 1, 0.3f);
    std::vector<engine::Ref<engine::Image>> _dotImages;
};
