/*
 * Pushes an icon and a number into optional widgets; an amount of zero or less deactivates the
 * whole object, and a later positive amount shows it again.
 */
#include "player/buildsites/MultiResourceCollectorSingleResourceUI.h"

#include <string>

#include "engine/core/GameObject.h"

void MultiResourceCollectorSingleResourceUI::SetResource(const Resource& resource) {
    if (engine::Image* image = _image.get()) image->SetSprite(resource.Icon());
}

void MultiResourceCollectorSingleResourceUI::SetRemainingAmount(int remaining) {
    if (engine::Text* text = _text.get()) text->SetText(std::to_string(remaining));
    gameObject().SetActive(remaining > 0);
}
