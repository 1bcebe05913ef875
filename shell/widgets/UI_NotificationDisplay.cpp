/*
 * A bubble keeps one current tween, and Show and Hide each kill it before starting their own, so
 * the latest call wins. The handler picks a bubble, by name or the one set aside for missing
 * resources, and calls the same two methods.
 */
#include "shell/widgets/UI_NotificationDisplay.h"

#include "engine/core/GameObject.h"
#include "player/resources/Resource.h"
#include "shell/widgets/DesignerFormat.h"

// Returns the bubble so that calls can be chained up to Show.
UI_NotificationDisplay& UI_NotificationDisplay::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
    return *this;
}

UI_NotificationDisplay& UI_NotificationDisplay::SetSprite(const engine::Sprite& sprite) {
    if (_image) _image->SetSprite(sprite);
    return *this;
}

void UI_NotificationDisplay::Show() {
    // A hide still under way would otherwise switch the bubble off after it was shown.
    _currentTween.Kill();
    // Set before activation, so the bubble doesn't appear at its old size first.
    Animated().SetLocalScale(glm::vec3(0));
    gameObject().SetActive(true);
    _currentTween = _scaleUpSettings.CreateTween(Animated());
}

void UI_NotificationDisplay::Hide() {
    _currentTween.Kill();
    // Lets the callback test whether the object still exists when the tween ends.
    engine::Ref<engine::GameObject> bubble(&gameObject());
    _currentTween = _scaleDownSettings.CreateTween(Animated()).OnComplete([bubble] {
        if (bubble) bubble->SetActive(false);
    });
}

// The first entry with the name wins; an entry whose display is unset gives null, just like an
// unknown name.
UI_NotificationDisplay* UI_NotificationDisplayHandler::Find(std::string_view name) const {
    for (const NamedDisplayEntry& entry : _namedDisplays)
        if (entry.Name == name) return entry.Display.get();
    return nullptr;
}

void UI_NotificationDisplayHandler::ShowNotification(const std::string& name) {
    if (UI_NotificationDisplay* display = Find(name)) display->Show();
}

void UI_NotificationDisplayHandler::HideNotification(const std::string& name) {
    if (UI_NotificationDisplay* display = Find(name)) display->Hide();
}

void UI_NotificationDisplayHandler::ShowResourceMissingWarning(const Resource& resource) {
    if (!_resourceMissingNotification) return;
    _resourceMissingNotification->SetSprite(resource.Icon())
        .SetText(FormatDesignerText(_resourceMissingFormat, resource.DisplayName()))
        .Show();
}

void UI_NotificationDisplayHandler::HideResourceMissingWarning() {
    if (_resourceMissingNotification) _resourceMissingNotification->Hide();
}
