/*
 * Splits collecting into bookkeeping and show. CollectObjects credits the wallet in one pass, then
 * starts up to two routines: ReleaseObjects lets the pile go in steps paced by ReleasedCount and
 * hands each object to Release, which flies it here and returns it to its pool; PlayParticles
 * later shows the summed value per resource. The routines do not touch the wallet, so their timing
 * can change without affecting the amounts.
 */
#include "player/pickers/CollectableResourceObjectPicker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/vec3.hpp>

#include "core/extensions/NumberExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/tween/Tween.h"
#include "shell/audio/AudioManager.h"
#include "shell/effects/PlayableManager.h"
#include "shell/effects/PlayablePooledResourcePickup.h"

void CollectableResourceObjectPicker::Reflect(engine::TypeBuilder<CollectableResourceObjectPicker>& t) {
    using P = CollectableResourceObjectPicker;
    t.Field("_pickedObjectsParent", &P::_pickedObjectsParent)
        .Field("_totalPickTimeCurve", &P::_totalPickTimeCurve)
        .Field("_jumpTweenSettings", &P::_jumpTweenSettings)
        .Field("_scaleTweenSettings", &P::_scaleTweenSettings)
        .Field("_scaleStartDelay", &P::_scaleStartDelay)
        .Field("_audioIntervalCurve", &P::_audioIntervalCurve)
        .Field("_audioId", &P::_audioId)
        .Field("_playParticlesMode", &P::_playParticlesMode)
        .Field("_particlesPlayTime", &P::_particlesPlayTime)
        .Field("_minParticleBurstCount", &P::_minParticleBurstCount)
        .Field("_maxParticleBurstCount", &P::_maxParticleBurstCount)
        .Field("_burstCountMultiplier1", &P::_burstCountMultiplier1)
        .Field("_burstCountMultiplier2", &P::_burstCountMultiplier2);
}

int CollectableResourceObjectPicker::ReleasedCount(float elapsed, float totalTime, int count) {
    if (count <= 0) return 0;
    // Written as a negation so that a NaN total also releases everything at once, instead of
    // reaching the division.
    if (!(totalTime > 0)) return count;
    const float interval = totalTime / static_cast<float>(count);
    // With 10 objects over 1 second the interval is 0.1: none is due at 0 seconds, one at 0.05 and
    // three at 0.25. The clamp keeps a long frame from asking for more objects than there are.
    return std::clamp(FloatExtensions::CeilToInt(elapsed / interval), 0, count);
}

int CollectableResourceObjectPicker::BurstCount(float multiplier, int value, int min, int max) {
    const int count = FloatExtensions::CeilToInt(multiplier * static_cast<float>(value));
    // The minimum is applied last and so wins if the limits are crossed. With limits 2 and 30, a
    // multiplier of 0.2 turns a value of 7 into ceil(1.4) = 2, and a value of 200 is cut to 30.
    return std::max(min, std::min(count, max));
}

void CollectableResourceObjectPicker::CollectObjects(const std::vector<ResourceObject*>& objects) {
    // Credited before anything flies: the wallet never waits on the show.
    std::vector<std::pair<Resource*, int>> values;
    for (ResourceObject* object : objects) {
        if (!object) continue;
        Resource* resource = object->GetResource();
        if (!resource) continue;
        resource->IncreaseAmount(object->Value());
        // Sums by resource: three objects worth 5 and one worth 2 of the same resource make one
        // entry of 17, and later one effect.
        auto it = std::find_if(values.begin(), values.end(), [resource](const auto& v) { return v.first == resource; });
        if (it == values.end()) values.emplace_back(resource, object->Value());
        else it->second += object->Value();
    }

    // The release runs over several frames, so the objects are held by Ref and checked again when
    // their turn comes. Walking the list backwards puts its last object, the top of the pile,
    // first.
    std::vector<engine::Ref<ResourceObject>> topFirst;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (*it) topFirst.emplace_back(*it);
    if (topFirst.empty()) return;
    const int count = static_cast<int>(topFirst.size());
    // The default curve runs from 0.2 seconds at 0 objects to 1 second at 20, so 10 objects take
    // 0.6 seconds.
    const float totalTime = _totalPickTimeCurve.Evaluate(static_cast<float>(count));
    const int audioInterval = FloatExtensions::RoundToInt(_audioIntervalCurve.Evaluate(static_cast<float>(count)));
    StartRoutine(ReleaseObjects(std::move(topFirst), totalTime, audioInterval));

    if (_playParticlesMode == ParticlesPlayMode::None) return;
    // In the partial mode the play time is a fraction of the release: 0.5 of a 0.6 second release
    // waits 0.3 seconds.
    const float delay = _playParticlesMode == ParticlesPlayMode::FixedTime ? _particlesPlayTime
                                                                           : _particlesPlayTime * totalTime;
    StartRoutine(PlayParticles(std::move(values), delay));
}

engine::Routine CollectableResourceObjectPicker::ReleaseObjects(std::vector<engine::Ref<ResourceObject>> objects,
                                                                float totalTime, int audioInterval) {
    const int count = static_cast<int>(objects.size());
    int released = 0;
    float elapsed = 0;
    for (;;) {
        const int due = ReleasedCount(elapsed, totalTime, count);
        // Catches up after a slow frame by releasing every object that has become due since the
        // last one.
        for (; released < due; ++released) {
            ResourceObject* object = objects[static_cast<size_t>(released)].get();
            // An interval of 0 gives sound to the first object alone and keeps the modulo from
            // dividing by zero; an interval of 2 gives it to objects 0, 2, 4 and so on.
            const bool playsAudio = audioInterval == 0 ? released == 0 : released % audioInterval == 0;
            if (object) Release(*object, playsAudio);
        }
        if (released >= count) co_return;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

void CollectableResourceObjectPicker::Release(ResourceObject& object, bool playsAudio) {
    ObjectAnimationHandler& handler = object.AnimationHandler();
    // Must come before the jump is built: its goal is local zero under the new parent, so the
    // object keeps homing in on a picker that moves.
    handler.Reparent(_pickedObjectsParent ? _pickedObjectsParent.get() : &transform());
    engine::Transform& objectTransform = handler.Transform();
    engine::Sequence flight = engine::Tween::Sequence();
    flight.Append(_jumpTweenSettings.CreateLocalTween(objectTransform, glm::vec3(0.0f)))
        .Insert(_scaleStartDelay, _scaleTweenSettings.CreateTween(objectTransform));
    engine::Ref<ResourceObject> flying(&object);
    const std::string audioId = playsAudio ? _audioId : std::string();
    // Captures copies and no picker, so landing works without this component. The sound belongs to
    // the landing, not to the departure.
    handler.BeginAnimation(flight, [flying, audioId] {
        if (ResourceObject* landed = flying.get()) landed->ReturnToPool();
        if (!audioId.empty()) AudioManager::Play(audioId);
    });
}

engine::Routine CollectableResourceObjectPicker::PlayParticles(std::vector<std::pair<Resource*, int>> values,
                                                               float delay) {
    co_await engine::WaitSeconds(delay);
    // Looked up after the wait, so the effect appears where the picker is by then.
    engine::Transform* parent = _pickedObjectsParent ? _pickedObjectsParent.get() : &transform();
    for (const auto& [resource, value] : values) {
        if (resource->CollectPlayableId().empty()) continue;
        auto* pickup = PlayableManager::GetPlayable<PlayablePooledResourcePickup>(resource->CollectPlayableId());
        if (!pickup) continue;
        pickup->SetParent(parent);
        const std::vector<int> bursts{
            BurstCount(_burstCountMultiplier1, value, _minParticleBurstCount, _maxParticleBurstCount),
            BurstCount(_burstCountMultiplier2, value, _minParticleBurstCount, _maxParticleBurstCount)};
        pickup->Play(parent->position(), "+" + std::to_string(value), bursts);
    }
}
