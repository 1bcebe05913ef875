/*
 * Flies reward icons from a screen position to the rectangle registered for their resource,
 * punching that rectangle as each one lands. Registrations sit in one static map shared by all
 * instances, while each enabled instance listens to the reward channel and runs a routine per
 * reward. A routine first spawns its icons at intervals, then sends them off with staggered
 * delays. It shares ownership of the target record, so a registration may be replaced or removed
 * while icons are under way.
 */
#include "player/hud/UI_ResourceRewardReceiveAnimation.h"

#include <vector>

#include "core/extensions/NumberExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "player/hud/UI_ResourceImagePool.h"

using ZanthGames::InGameRewards::ResourceRewardEventData;
using ZanthGames::InGameRewards::RewardEventsChannel;

// A function-local static is built on first use, so components can register whatever order they
// are enabled in.
UI_ResourceRewardReceiveAnimation::Points& UI_ResourceRewardReceiveAnimation::ResourceGoPointHolders() {
    static Points points;
    return points;
}

void UI_ResourceRewardReceiveAnimation::RegisterResourceIconPoint(Resource* resource, engine::RectTransform* point) {
    // The last registration for a resource wins; a null resource or rectangle leaves the current
    // one in place.
    if (!resource || !point) return;
    auto& slot = ResourceGoPointHolders()[resource];
    // The replaced record's punch is kept alive (not auto-killed) for reuse;
    // left alone it would stay in the tween list for the rest of the run.
    if (slot && slot->HasTween) slot->Tween.Kill();
    slot = std::make_shared<RectTransformAndTween>(point);
}

void UI_ResourceRewardReceiveAnimation::UnregisterResourceIconPoint(Resource* resource,
                                                                   engine::RectTransform* point) {
    auto& points = ResourceGoPointHolders();
    auto it = points.find(resource);
    // Only the rectangle on record may remove the entry: if B has replaced A, disabling A leaves B
    // registered.
    if (it == points.end() || it->second->Point.get() != point) return;
    // Besides freeing the tween, this makes it inactive, which is how icons still in flight learn
    // not to punch.
    if (it->second->HasTween) it->second->Tween.Kill();
    points.erase(it);
}

std::shared_ptr<const UI_ResourceRewardReceiveAnimation::RectTransformAndTween>
UI_ResourceRewardReceiveAnimation::GetResourceIconPoint(Resource* resource) {
    auto& points = ResourceGoPointHolders();
    auto it = points.find(resource);
    if (it == points.end()) return nullptr;
    return it->second;
}

void UI_ResourceRewardReceiveAnimation::OnEnable() {
    _rewardSubscription = RewardEventsChannel::ResourceRewardReceived.Subscribe(
        [this](const ResourceRewardEventData& data) { OnResourceRewardReceived(data); });
}

void UI_ResourceRewardReceiveAnimation::OnDisable() {
    RewardEventsChannel::ResourceRewardReceived.Unsubscribe(_rewardSubscription);
}

void UI_ResourceRewardReceiveAnimation::OnResourceRewardReceived(const ResourceRewardEventData& data) {
    auto& points = ResourceGoPointHolders();
    auto it = points.find(data.Resource);
    // Only the flight is skipped here; crediting the amount is not this handler's job.
    if (it == points.end() || !it->second->Point) return;
    std::shared_ptr<RectTransformAndTween> target = it->second;
    // Created on the first reward, because registration is static and has no access to this
    // instance's tween settings.
    if (!target->HasTween) {
        target->Tween = _goPointPunchTweenSettings.CreateTween(target->Point->transform());
        target->Tween.SetAutoKill(false).Pause();
        target->HasTween = true;
    }
    StartRoutine(Animate(data, std::move(target)));
}

// Both parameters are taken by value so the coroutine keeps its own copies; references could
// dangle once the handler returns at the first wait.
engine::Routine UI_ResourceRewardReceiveAnimation::Animate(ResourceRewardEventData data,
                                                           std::shared_ptr<RectTransformAndTween> target) {
    const int count =
        FloatExtensions::RoundToInt(_iconCountByResourceAmountCurve.Evaluate(static_cast<float>(data.Amount)));
    std::vector<UI_ResourceImagePooledObject*> icons = UI_ResourceImageObjectPool::GetMany(data.Resource, count, false);
    const float scaleFactor = _canvas ? _canvas->scaleFactor() : 1.0f;
    std::vector<engine::Ref<UI_ResourceImagePooledObject>> spawned;
    spawned.reserve(icons.size());
    for (size_t i = 0; i < icons.size(); ++i) {
        // The first icon appears at once, so five icons at an interval of 0.1 take 0.4 seconds to
        // spawn.
        if (i > 0) co_await engine::WaitSeconds(_spawnInterval);
        UI_ResourceImagePooledObject* icon = icons[i];
        icon->SetVisible(true);
        // The radius is in canvas units: a radius of 100 at scale factor 1.5 scatters icons up to
        // 150 pixels away.
        const glm::vec2 screenPoint = glm::vec2(data.ScreenPosition) +
                                      engine::Random::InsideUnitCircle() * _spawnRandomizationRadius * scaleFactor;
        // On an overlay canvas the plane's world space is screen pixels.
        glm::vec3 world(screenPoint, 0);
        if (engine::RectTransform* parent = icon->OriginalParent()) parent->ScreenPointToWorldPoint(screenPoint, world);
        icon->transform().SetPosition(world);
        icon->transform().SetLocalScale(glm::vec3(0));
        _iconScaleUpTweenSettings.CreateTween(icon->transform());
        // Held as a Ref and tested again before use, since later waits give an icon time to
        // disappear.
        spawned.emplace_back(icon);
    }

    // The point may vanish during the waits. No flight would then bring the icons back, so they
    // are returned here.
    if (!target->Point) {
        for (auto& icon : spawned)
            if (icon) icon->ReturnToPool();
        co_return;
    }
    // A counter shown by this very grant has not been laid out yet.
    engine::Canvas::ForceUpdateCanvases();
    // Read once for the whole batch, so icons do not follow a counter that moves afterwards.
    const glm::vec3 destination = target->Point->transform().position();
    for (size_t i = 0; i < spawned.size(); ++i) {
        UI_ResourceImagePooledObject* icon = spawned[i].get();
        if (!icon) continue;
        // Delays grow by index: at an interval of 0.05 the first icon leaves at once and the
        // fourth after 0.15 seconds.
        _iconMoveTweenSettings.CreateTween(icon->transform(), destination)
            .SetDelay(static_cast<float>(i) * _startMoveInterval)
            .OnComplete([icon, target] {
                // Comes before the punch test, so the icon goes back to the pool even when its
                // point is gone.
                icon->ReturnToPool();
                // Killed when its point was replaced or went away: no punch then.
                if (target->HasTween && target->Tween.IsActive()) target->Tween.Restart();
            });
    }
}
