#pragma once
// What the player feels and hears as the carried stack changes: a haptic
// and the pick sound when an object lands on it, a haptic and the give sound
// when one is taken.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/stacks/SingleColumnStack.h"
#include "shell/audio/HapticsManager.h"

class PlayerStackFeedback : public engine::Behaviour {
public:
    // The object is not looked at.
    void PlayHaptic(ResourceObject* object);
    void PlayPickAudio(ResourceObject* object);
    void PlayGiveAudio(ResourceObject* object);

    // Editor drop-down source of audio ids; nothing to list at run time.
    std::vector<std::string> IdsQuery() const { return {}; }

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<PlayerStackFeedback>& t) {
        t.Field("_stack", &PlayerStackFeedback::_stack)
            .Field("_pickAudio", &PlayerStackFeedback::_pickAudio)
            .Field("_giveAudio", &PlayerStackFeedback::_giveAudio)
            .Field("_hapticType", &PlayerStackFeedback::_hapticType);
    }

private:
    engine::Ref<SingleColumnStack<ResourceObject>> _stack;
    std::string _pickAudio;
    std::string _giveAudio;
    HapticsManager::HapticType _hapticType = HapticsManager::HapticType::Selection;
    engine::EventHandle _landHapticHandle, _pickAudioHandle, _giveHapticHandle, _giveAudioHandle;
};
