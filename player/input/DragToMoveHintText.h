#pragma once
// The words of the drag-to-move hint: the touch wording, or one that also
// names the keys where a keyboard is there to steer with.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

class DragToMoveHintText : public engine::Behaviour {
public:
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<DragToMoveHintText>& t) {
        t.Field("_label", &DragToMoveHintText::_label)
            .Field("_touchText", &DragToMoveHintText::_touchText)
            .Field("_keyboardText", &DragToMoveHintText::_keyboardText);
    }

private:
    engine::Ref<engine::Text> _label;
    std::string _touchText = "Drag to move";
    std::string _keyboardText = "Drag, or use W A S D or the arrow keys, to move";
};
