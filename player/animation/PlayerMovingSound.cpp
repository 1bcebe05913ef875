/*
 * Plays footsteps at a pace set by the animator's speed value. While there is input, Update picks
 * the threshold entry for the speed and runs a timer against its PlayRate; PlayStep then moves on
 * to the next clip.
 */
#include "player/animation/PlayerMovingSound.h"

#include "engine/platform/Random.h"
#include "engine/loop/Time.h"

void PlayerMovingSound::Awake() {
    if (_audioSource) _defaultPitch = _audioSource->pitch();
}

void PlayerMovingSound::Update() {
    if (!_joystickInput || !_joystickInput->HasInput() || !_animationController) return;
    engine::Animator* animator = _animationController->Animator();
    if (!animator) return;
    _currentSpeed = animator->GetFloat(_speedParametreName);
    if (_currentSpeed == 0.0f) {
        _currentThresholdIndex = -1;
    } else {
        // Searched from the top, so thresholds must be in ascending order. With 0.1 and 0.6, a
        // speed of 0.7 picks index 1 and 0.3 picks index 0.
        for (int i = static_cast<int>(_blendTreeThresholds.size()) - 1; i >= 0; --i) {
            if (_currentSpeed >= _blendTreeThresholds[static_cast<size_t>(i)].Threshold) {
                _currentThresholdIndex = i;
                break;
            }
        }
    }
    if (_currentThresholdIndex < 0) return;
    _timer += engine::Time::deltaTime();
    // PlayRate is the time between steps, so a larger value means slower steps.
    if (_timer > _blendTreeThresholds[static_cast<size_t>(_currentThresholdIndex)].PlayRate) {
        PlayStep();
        _timer = 0;
    }
}

void PlayerMovingSound::PlayStep() {
    // No clips or no source: nothing to play.
    if (!_audioSource || _footStepSounds.empty()) return;
    // Drawn around the pitch saved in Awake, so changes do not add up: 1 with steps of 0.1 and 0.2
    // stays within 0.9 to 1.2.
    if (_randomizePitch)
        _audioSource->SetPitch(engine::Random::Range(_defaultPitch - _pitchSteps.x, _defaultPitch + _pitchSteps.y));
    _audioSource->Stop();
    _currentSoundIndex = (_currentSoundIndex + 1) % static_cast<int>(_footStepSounds.size());
    _audioSource->SetClip(_footStepSounds[static_cast<size_t>(_currentSoundIndex)]);
    _audioSource->Play();
}
