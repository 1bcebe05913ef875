#pragma once
// Pop-up bubbles over characters and pay spots ("Not Enough Wood", a full
// stack): a bubble scales up from nothing to show and down to hide, and the
// handler finds bubbles by name.
#include <string>
#include <string_view>
#include <vector>

#include "core/tweens/TweenSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class Resource;

class UI_NotificationDisplay : public engine::Behaviour {
public:
    UI_NotificationDisplay& SetText(const std::string& text);
    UI_NotificationDisplay& SetSprite(const engine::Sprite& sprite);
    // Activates the bubble and scales it up from nothing.
    void Show();
    // Scales it down and deactivates it at the end.
    void Hide();

    static void Reflect(engine::TypeBuilder<UI_NotificationDisplay>& t) {
        t.Field("_text", &UI_NotificationDisplay::_text)
            .Field("_image", &UI_NotificationDisplay::_image)
            .Field("_scaleUpSettings", &UI_NotificationDisplay::_scaleUpSettings)
            .Field("_scaleDownSettings", &UI_NotificationDisplay::_scaleDownSettings)
            .Field("_animatedTransform", &UI_NotificationDisplay::_animatedTransform)
            .Method("Show", &UI_NotificationDisplay::Show)
            .Method("Hide", &UI_NotificationDisplay::Hide);
    }

private:
    engine::Transform& Animated() { return _animatedTransform ? *_animatedTransform : transform(); }

    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _image;
    ObjectScaleTweenSettings _scaleUpSettings{0.25f, glm::vec3(1), engine::Ease::OutBack, 1.70158f};
    ObjectScaleTweenSettings _scaleDownSettings{0.2f, glm::vec3(0), engine::Ease::InBack, 1.70158f};
    engine::Ref<engine::Transform> _animatedTransform;
    engine::Tween _currentTween;
};

class UI_NotificationDisplayHandler : public engine::Behaviour {
public:
    struct NamedDisplayEntry {
        std::string Name;
        engine::Ref<UI_NotificationDisplay> Display;
        static void Reflect(engine::TypeBuilder<NamedDisplayEntry>& t) {
            t.Field("Name", &NamedDisplayEntry::Name).Field("Display", &NamedDisplayEntry::Display);
        }
    };

    // A name no entry carries does nothing.
    void ShowNotification(const std::string& name);
    void HideNotification(const std::string& name);
    // The resource's icon and "Not Enough {name}" on the resource-missing bubble.
    void ShowResourceMissingWarning(const Resource& resource);
    void HideResourceMissingWarning();

    static void Reflect(engine::TypeBuilder<UI_NotificationDisplayHandler>& t) {
        t.Field("_namedDisplays", &UI_NotificationDisplayHandler::_namedDisplays)
            .Field("_resourceMissingNotification", &UI_NotificationDisplayHandler::_resourceMissingNotification)
            .Field("_resourceMissingFormat", &UI_NotificationDisplayHandler::_resourceMissingFormat)
            .Method("ShowNotification", &UI_NotificationDisplayHandler::ShowNotification)
            .Method("HideNotification", &UI_NotificationDisplayHandler::HideNotification);
    }

private:
    UI_NotificationDisplay* Find(std::string_view name) const;

    std::vector<NamedDisplayEntry> _namedDisplays;
    engine::Ref<UI_NotificationDisplay> _resourceMissingNotification;
    std::string _resourceMissingFormat = "Not Enough {0}";
};
