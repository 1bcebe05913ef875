#pragma once
// Collects whole piles of resource objects (money left at tables and the
// reception) into the wallet: the value is credited at once, then the
// objects fly to the picker one after another, top of the pile first,
// spread over a total time that depends on how many there are.
#include <cstdint>
#include <string>
#include <vector>

#include "core/tweens/TweenSettings.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/resourceobjects/ResourceObject.h"

class CollectableResourceObjectPicker : public engine::Behaviour {
public:
    enum class ParticlesPlayMode : std::int32_t { None = 0, FixedTime = 1, PartialTime = 2 };

    void CollectObjects(const std::vector<ResourceObject*>& objects);

    // How many of `count` objects have left after `elapsed` seconds of a
    // release spread over `totalTime`; a total of 0 (or less) lets all go at once.
    static int ReleasedCount(float elapsed, float totalTime, int count);
    // clamp(ceil(multiplier x value), min, max).
    static int BurstCount(float multiplier, int value, int min, int max);

    static void Reflect(engine::TypeBuilder<CollectableResourceObjectPicker>& t);

private:
    engine::Routine ReleaseObjects(std::vector<engine::Ref<ResourceObject>> objects, float totalTime, int audioInterval);
    engine::Routine PlayParticles(std::vector<std::pair<Resource*, int>> values, float delay);
    void Release(ResourceObject& object, bool playsAudio);

    engine::Ref<engine::Transform> _pickedObjectsParent;
    engine::AnimationCurve _totalPickTimeCurve = engine::AnimationCurve::Linear(0, 0.2f, 20, 1);
    ObjectJumpTweenSettings _jumpTweenSettings;
    ObjectScaleTweenSettings _scaleTweenSettings;
    float _scaleStartDelay = 0.4f;
    engine::AnimationCurve _audioIntervalCurve = engine::AnimationCurve::Linear(0, 1, 20, 3);
    std::string _audioId;
    ParticlesPlayMode _playParticlesMode = ParticlesPlayMode::None;
    float _particlesPlayTime = 0;
    int _minParticleBurstCount = 2;
    int _maxParticleBurstCount = 30;
    float _burstCountMultiplier1 = 0.2f;
    float _burstCountMultiplier2 = 0.15f;
};
