#pragma once
// A "current/capacity" text for the nearest counted spot on its object or a
// parent (a shelf's towels, a request's deliveries).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "operations/spots/ISupplySpecificationHolder.h"

class SupplyCapacityLabel : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Show(int current, int capacity);
    const std::string& Shown() const { return _shown; }

    static void Reflect(engine::TypeBuilder<SupplyCapacityLabel>& t) {
        t.Field("_text", &SupplyCapacityLabel::_text).Field("_format", &SupplyCapacityLabel::_format);
    }

private:
    engine::Ref<engine::Text> _text;
    // fmt text of the two counts.
    std::string _format = "{0}/{1}";
    std::string _shown;
    engine::Ref<engine::Component> _holder;
    engine::EventHandle _handle;
};
