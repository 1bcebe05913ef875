#pragma once
// One line of a build site's display: a resource's icon and what is still
// to pay of it; the line hides once nothing is left to pay.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/resources/Resource.h"

class MultiResourceCollectorSingleResourceUI : public engine::Behaviour {
public:
    void SetResource(const Resource& resource);
    void SetRemainingAmount(int remaining);

    engine::Image* Image() const { return _image.get(); }
    engine::Text* Text() const { return _text.get(); }

    static void Reflect(engine::TypeBuilder<MultiResourceCollectorSingleResourceUI>& t) {
        t.Field("Image", &MultiResourceCollectorSingleResourceUI::_image)
            .Field("Text", &MultiResourceCollectorSingleResourceUI::_text);
    }

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _text;
};
