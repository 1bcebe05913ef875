#pragma once
// Footsteps while the player walks: the animator's speed picks a step rate
// from a table of thresholds, and each step plays the next clip in turn,
// with a slightly random pitch. Silent whenever the movement channel is idle.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/input/JoystickInputSO.h"
#include "player/animation/SamplePlayerAnimationController.h"

class PlayerMovingSound : public engine::Behaviour {
public:
    // From `Threshold` speed on, a step every `PlayRate` seconds.
    struct ThresholdBasedSpeed {
        float Threshold = 0;
        float PlayRate = 0.5f;
        static void Reflect(engine::TypeBuilder<ThresholdBasedSpeed>& t) {
            t.Field("Threshold", &ThresholdBasedSpeed::Threshold).Field("PlayRate", &ThresholdBasedSpeed::PlayRate);
        }
    };

    // References and tables normally set in the scene file.
    void Setup(engine::AudioSource* source, SamplePlayerAnimationController* animation, JoystickInputSO* input,
               std::vector<engine::AudioClip*> clips, std::vector<ThresholdBasedSpeed> thresholds) {
        _audioSource.Reset(source);
        _animationController.Reset(animation);
        _joystickInput = input;
        _footStepSounds = std::move(clips);
        _blendTreeThresholds = std::move(thresholds);
    }

    int CurrentThresholdIndex() const { return _currentThresholdIndex; }
    int CurrentSoundIndex() const { return _currentSoundIndex; }

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PlayerMovingSound>& t) {
        using S = PlayerMovingSound;
        t.Field("_audioSource", &S::_audioSource)
            .Field("_randomizePitch", &S::_randomizePitch)
            .Field("_pitchSteps", &S::_pitchSteps)
            .Field("_footStepSounds", &S::_footStepSounds)
            .Field("_animationController", &S::_animationController)
            .Field("_speedParametreName", &S::_speedParametreName)
            .Field("_blendTreeThresholds", &S::_blendTreeThresholds)
            .Field("_joystickInput", &S::_joystickInput);
    }

private:
    void PlayStep();

    engine::Ref<engine::AudioSource> _audioSource;
    bool _randomizePitch = true;
    glm::vec2 _pitchSteps{0.1f, 0.1f};
    std::vector<engine::AudioClip*> _footStepSounds;
    engine::Ref<SamplePlayerAnimationController> _animationController;
    std::string _speedParametreName = "MoveSpeed";
    std::vector<ThresholdBasedSpeed> _blendTreeThresholds;
    JoystickInputSO* _joystickInput = nullptr;
    float _timer = 0;
    float _currentSpeed = 0;
    float _defaultPitch = 1;
    int _currentThresholdIndex = -1;  // -1: no entry selected
    int _currentSoundIndex = 0;
};
