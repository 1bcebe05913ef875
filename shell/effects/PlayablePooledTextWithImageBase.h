/*
 * Gives pop-ups chainable setters through the curiously recurring template pattern: T is the
 * derived class itself, so a setter returns T& and the derived class's own methods stay reachable
 * in the chain. Create caches the T pointer, the transform and the authored sprite, and the
 * setters rely on them, so it has to run before any setter.
 */
#pragma once
// A pooled pop-up of a text beside an icon, with fluent setters that keep
// the concrete kind: GetPlayable<T>(key)->SetPosition(p).SetText("+5").Play().
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "shell/effects/PlayablePooledObject.h"

template <class T>
class PlayablePooledTextWithImageBase : public PlayablePooledObject {
public:
    void Create() override {
        PlayablePooledObject::Create();
        // Holds only if T is the class deriving from this one; static_cast makes no check at run
        // time.
        _thisT = static_cast<T*>(this);
        _transform = &PlayablePooledObject::Transform();
        // Read before a user can change the icon, so Despawn has the authored sprite to put back.
        if (_icon) _defaultSprite = _icon->sprite();
    }
    // The next user starts from the authored icon.
    void Despawn() override {
        if (_icon) _icon->SetSprite(_defaultSprite);
        PlayablePooledObject::Despawn();
    }

    T& SetPosition(const glm::vec3& worldPosition) {
        _transform->SetPosition(worldPosition);
        return *_thisT;
    }
    T& SetLocalPosition(const glm::vec3& localPosition) {
        _transform->SetLocalPosition(localPosition);
        return *_thisT;
    }
    T& SetText(const std::string& text) {
        // A pop-up without a text ignores the call, and the chain still goes on.
        if (_text) _text->SetText(text);
        return *_thisT;
    }
    T& SetColor(const engine::Color& colour) {
        if (_text) _text->SetColor(colour);
        return *_thisT;
    }
    T& SetSprite(const engine::Sprite& sprite) {
        if (_icon) _icon->SetSprite(sprite);
        return *_thisT;
    }

    static void Reflect(engine::TypeBuilder<PlayablePooledTextWithImageBase>& t) {
        t.template Base<PlayablePooledObject>("PlayablePooledObject")
            .Field("_text", &PlayablePooledTextWithImageBase::_text)
            .Field("_icon", &PlayablePooledTextWithImageBase::_icon);
    }

protected:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _icon;
    T* _thisT = nullptr;
    engine::Transform* _transform = nullptr;
    engine::Sprite _defaultSprite;
};
