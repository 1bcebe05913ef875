#pragma once
// A character that carries supply items (the player, an assistant): its
// pile, the kinds it accepts, its carrying capacity from its unit, its rank
// at hand-over points, and the carry pose its pile drives.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "operations/supplies/SupplyObject.h"
#include "player/stacks/SingleColumnStack.h"
#include "player/stats/Unit.h"

enum class CanPickStateFlags : std::int32_t { None = 0, FirstState = 1, SecondState = 2, Everything = 3 };

namespace CanPickFlagsExtensions {
inline bool CanPickFirstState(CanPickStateFlags flags) { return (static_cast<int>(flags) & 1) != 0; }
inline bool CanPickSecondState(CanPickStateFlags flags) { return (static_cast<int>(flags) & 2) != 0; }
}  // namespace CanPickFlagsExtensions

class StaffBase : public engine::Behaviour {
public:
    static constexpr float kCarryPoseSeconds = 0.3f;

    int Priority() const { return _priority; }
    engine::Animator* Animator() const { return _animator.get(); }
    void SetAnimator(engine::Animator* animator) { _animator.Reset(animator); }
    SingleColumnStack<SupplyObject>* Stack() const { return _stack.get(); }
    const std::vector<SupplySpecification>& EligibleResources() const { return _eligebleResources; }

    // Objects still flying in count.
    bool HasObject() const;
    bool HasObject(const SupplySpecification& kind) const;
    virtual bool HasSpaceOnStack() const;
    virtual bool CanAccept(const SupplySpecification& kind) const;
    virtual void ReceiveObject(SupplyObject* object);
    SupplyObject* GetObject();
    SupplyObject* GetObject(int index);
    // Every carried item back to the pool at once; the pose drops with it.
    void ClearStack();

    void RegisterSpecification(const SupplySpecification& kind);
    void DeregisterSpecification(const SupplySpecification& kind);
    void ClearSpecifications() { _eligebleResources.clear(); }
    void SetPickFlags(CanPickStateFlags /*flags*/) {}
    void ForceHandRaise();

    void OnEnable() override { ForceHandRaise(); }
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<StaffBase>& t) {
        t.Field("_priority", &StaffBase::_priority)
            .Field("_unit", &StaffBase::_unit)
            .Field("_animator", &StaffBase::_animator)
            .Field("_carryLayerIndex", &StaffBase::_carryLayerIndex)
            .Field("_stack", &StaffBase::_stack)
            .Field("_eligebleResources", &StaffBase::_eligebleResources)
            .Method("ClearStack", &StaffBase::ClearStack)
            .Method("ForceHandRaise", &StaffBase::ForceHandRaise);
    }

protected:
    // The unit's stack-capacity stat; 0 (logged once) when the unit or stat is missing.
    int StackCapacity() const;
    int CarriedCount() const;
    void RaiseUpHands(SupplyObject* object);
    void RaiseDownHands(SupplyObject* object);
    // Every subscription to the pile goes through here, so it is removed with the carrier.
    template <class... Args, class F> void Listen(engine::Event<Args...>& event, F handler) {
        auto handle = std::make_shared<engine::EventHandle>(event.Subscribe(std::move(handler)));
        // The pile may go first; its events go with it.
        engine::Ref<SingleColumnStack<SupplyObject>> pile = _stack;
        _unsubscribers.push_back([pile, &event, handle] {
            if (pile) event.Unsubscribe(*handle);
        });
    }

    int _priority = 0;
    engine::Ref<ZanthGames::CombatSystem::Unit> _unit;
    engine::Ref<engine::Animator> _animator;
    int _carryLayerIndex = -1;
    engine::Ref<SingleColumnStack<SupplyObject>> _stack;
    std::vector<SupplySpecification> _eligebleResources;

private:
    void TweenCarryLayer(float to);
    void RemovePileListeners();

    std::vector<std::function<void()>> _unsubscribers;
    engine::Tween _poseTween;
    mutable bool _capacityReported = false;
};
