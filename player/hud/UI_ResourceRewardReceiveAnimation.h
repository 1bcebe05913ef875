#pragma once
// Flies a burst of a resource's icons from the screen point of a granted
// reward into that resource's counter, which punches on each arrival. The
// wallet was credited by the granting code; this is only the show.
//
// Fly-to points are shared by every animation: one per resource, the last
// registration winning, each ending when its own rectangle unregisters.
#include <map>
#include <memory>

#include "core/tweens/TweenSettings.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "player/resources/ResourceSystem.h"

class UI_ResourceRewardReceiveAnimation : public engine::Behaviour {
public:
    class RectTransformAndTween {
    public:
        explicit RectTransformAndTween(engine::RectTransform* point) : Point(point) {}
        engine::Ref<engine::RectTransform> Point;
        // The point's punch: made paused and kept on first use, restarted per arrival.
        engine::Tween Tween;
        bool HasTween = false;
    };

    static void RegisterResourceIconPoint(Resource* resource, engine::RectTransform* point);
    static void UnregisterResourceIconPoint(Resource* resource, engine::RectTransform* point);
    // The registered record of a resource; null when none.
    static std::shared_ptr<const RectTransformAndTween> GetResourceIconPoint(Resource* resource);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<UI_ResourceRewardReceiveAnimation>& t) {
        t.Field("_canvas", &UI_ResourceRewardReceiveAnimation::_canvas)
            .Field("_spawnRandomizationRadius", &UI_ResourceRewardReceiveAnimation::_spawnRandomizationRadius)
            .Field("_spawnInterval", &UI_ResourceRewardReceiveAnimation::_spawnInterval)
            .Field("_startMoveInterval", &UI_ResourceRewardReceiveAnimation::_startMoveInterval)
            .Field("_iconCountByResourceAmountCurve",
                   &UI_ResourceRewardReceiveAnimation::_iconCountByResourceAmountCurve)
            .Field("_iconScaleUpTweenSettings", &UI_ResourceRewardReceiveAnimation::_iconScaleUpTweenSettings)
            .Field("_goPointPunchTweenSettings", &UI_ResourceRewardReceiveAnimation::_goPointPunchTweenSettings)
            .Field("_iconMoveTweenSettings", &UI_ResourceRewardReceiveAnimation::_iconMoveTweenSettings);
    }

private:
    using Points = std::map<Resource*, std::shared_ptr<RectTransformAndTween>>;
    static Points& ResourceGoPointHolders();

    void OnResourceRewardReceived(const ZanthGames::InGameRewards::ResourceRewardEventData& data);
    engine::Routine Animate(ZanthGames::InGameRewards::ResourceRewardEventData data,
                            std::shared_ptr<RectTransformAndTween> target);

    engine::Ref<engine::Canvas> _canvas;
    float _spawnRandomizationRadius = 50;
    float _spawnInterval = 0.05f;
    float _startMoveInterval = 0.05f;
    engine::AnimationCurve _iconCountByResourceAmountCurve = engine::AnimationCurve::Linear(0, 3, 1000, 10);
    ObjectScaleTweenSettings _iconScaleUpTweenSettings{0.2f, glm::vec3(1), engine::Ease::OutBack, 1};
    ObjectPunchScaleTweenSettings _goPointPunchTweenSettings;
    ObjectMoveTweenSettings _iconMoveTweenSettings{0.5f, engine::Ease::InBack, 1};

    engine::EventHandle _rewardSubscription;
};
