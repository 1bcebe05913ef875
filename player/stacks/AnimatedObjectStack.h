/*
 * Runs each arrival from the begun event, through a local-space flight to its slot, to the
 * completed event raised by the flight's end callback. Pulses and effects are not called from that
 * path: they subscribe to the completed and give events. Effects are looked up and subscribed once
 * in Awake, while pulses come and go with enable and disable. An object taken in mid-flight has
 * its flight cancelled through ReleaseTakenObject.
 */
#pragma once
// A stack whose arrivals fly into their slots on each object's animation
// handler. An object counts as held from the start of its flight, so the
// next arrival aims above it; ObjectReceiveCompleted comes once, when the
// flight ends. Optional pulses of the stack and pooled effects mark
// landings and takes.
#include <string>
#include <vector>

#include "core/pools/ObjectAnimationHandler.h"
#include "core/tweens/TweenSettings.h"
#include "player/stacks/ObjectStackBase.h"
#include "shell/animation/SharedAnimationBase.h"
#include "shell/effects/PlayableManager.h"

template <class TObject>
class AnimatedObjectStack : public ObjectStackBase<TObject>, public IDelayedObjectReceiver<TObject> {
    // Stops a wrong object type with one readable message instead of errors from inside
    // ReceiveObject.
    static_assert(std::is_base_of_v<IAnimatedObject, TObject>, "animated stacks fly objects on their animation handler");
    using Base = ObjectStackBase<TObject>;

public:
    engine::Event<TObject*>& ObjectReceiveBegan() override { return _objectReceiveBegan; }
    // Only the begun event is stored in this class; this one and ObjectReceived are the base's
    // own, so subscribers through any interface hear the same raise.
    engine::Event<TObject*>& ObjectReceiveCompleted() override { return Base::ObjectReceiveCompleted(); }
    engine::Event<TObject*>& ObjectReceived() override { return Base::ObjectReceived(); }
    engine::Transform& Transform() override { return this->transform(); }

    // Editor drop-down source of effect keys; nothing to list at run time.
    virtual std::vector<std::string> IdsQuery() const { return {}; }

    // The order matters: listeners hear of the start first, the object is reparented before its
    // flight is built, and the base books it last. A null object is ignored without any event.
    void ReceiveObject(TObject* object) override {
        if (!object) return;
        RaiseObjectReceiveBeginEvent(object);
        ObjectAnimationHandler& handler = object->AnimationHandler();
        // The flight moves in local space, so the stack must already be the parent when the
        // sequence is created.
        handler.Reparent(&this->transform());
        // Read before the base books the object, so the count is the next free slot: with 3 held,
        // this one flies to slot 3 and the next arrival to slot 4, even if this one is still in
        // the air.
        const int slot = this->ObjectCount();
        engine::Sequence flight = _receiveAnimationSettings.CreateLocalMoveSequence(
            object->Transform(), this->GetObjectPosition(slot), this->GetObjectRotation(slot));
        // The callback holds plain pointers to the stack and the object, so neither may be
        // destroyed while the flight can still end.
        handler.BeginAnimation(flight, [this, object] { RaiseObjectReceiveCompleteEvent(object); });
        Base::ReceiveObject(object);
    }

    void Awake() override {
        Base::Awake();
        // A null pool means that no effect is subscribed, which is why the play methods use their
        // pool without a check. The handles are not kept, so effects stay subscribed while the
        // stack is disabled.
        _receiveEffectPlayablePool = PlayableManager::GetPool(_receiveEffectPlayableId);
        _giveEffectPlayablePool = PlayableManager::GetPool(_giveEffectPlayableId);
        if (_receiveEffectPlayablePool)
            ObjectReceiveCompleted().Subscribe([this](TObject* object) { PlayReceiveEffectPlayable(object); });
        if (_giveEffectPlayablePool)
            this->OnGiveObject().Subscribe([this](TObject* object) { PlayGiveEffectPlayable(object); });
    }
    void OnEnable() override {
        if (_givePulseAnimation) {
            _givePulseAnimation->RegisterAnimatedObject(*this);
            // The handle is kept for OnDisable; without that unsubscribe, each further enable
            // would add one more pulse per take.
            _givePulseHandle = this->OnGiveObject().Subscribe([this](TObject* object) { PlayGivePulseAnimation(object); });
        }
        if (_receivePulseAnimation) {
            _receivePulseAnimation->RegisterAnimatedObject(*this);
            _receivePulseHandle =
                ObjectReceiveCompleted().Subscribe([this](TObject* object) { PlayReceivePulseAnimation(object); });
        }
    }
    void OnDisable() override {
        // Mirrors OnEnable, so a pulse asset must not be swapped while the stack is enabled: the
        // old one would stay registered.
        if (_givePulseAnimation) {
            _givePulseAnimation->UnregisterAnimatedObject(*this);
            this->OnGiveObject().Unsubscribe(_givePulseHandle);
        }
        if (_receivePulseAnimation) {
            _receivePulseAnimation->UnregisterAnimatedObject(*this);
            ObjectReceiveCompleted().Unsubscribe(_receivePulseHandle);
        }
    }

    static void Reflect(engine::TypeBuilder<AnimatedObjectStack>& t) {
        t.template Base<Base>(ShortTypeName<Base>())
            .Implements("IDelayedObjectReceiver")
            .Field("_receiveAnimationSettings", &AnimatedObjectStack::_receiveAnimationSettings)
            .Field("_receivePulseAnimation", &AnimatedObjectStack::_receivePulseAnimation)
            .Field("_givePulseAnimation", &AnimatedObjectStack::_givePulseAnimation)
            .Field("_receiveEffectPlayableId", &AnimatedObjectStack::_receiveEffectPlayableId)
            .Field("_giveEffectPlayableId", &AnimatedObjectStack::_giveEffectPlayableId);
    }

protected:
    // Reached through subscriptions made only when the animation is set, so the pointer is not
    // checked. The subscriptions call these virtual methods, and a subclass can change the
    // reaction without subscribing itself.
    virtual void PlayReceivePulseAnimation(TObject* /*object*/) { _receivePulseAnimation->Animate(*this); }
    virtual void PlayGivePulseAnimation(TObject* /*object*/) { _givePulseAnimation->Animate(*this); }
    virtual void PlayReceiveEffectPlayable(TObject* object) {
        _receiveEffectPlayablePool->PlayAtPosition(object->Transform().position());
    }
    // Plays where the object stands when the give event is raised, not at the stack's origin.
    virtual void PlayGiveEffectPlayable(TObject* object) {
        _giveEffectPlayablePool->PlayAtPosition(object->Transform().position());
    }
    virtual void RaiseObjectReceiveBeginEvent(TObject* object) { _objectReceiveBegan.Raise(object); }
    // Called by the flight's end callback; an override must call this one or raise the event
    // itself, or landing pulses and effects stay silent.
    virtual void RaiseObjectReceiveCompleteEvent(TObject* object) { this->RaiseObjectReceiveCompleted(object); }

    // A flight of an object that has left must not land it here later.
    void ReleaseTakenObject(TObject* object) override {
        ObjectAnimationHandler& handler = object->AnimationHandler();
        // An object that has already landed has no flight to stop.
        if (handler.IsAnimating()) handler.CancelAnimation(false);
    }

    ObjectTravelTweenSettings _receiveAnimationSettings;
    SharedAnimationBase* _receivePulseAnimation = nullptr;
    SharedAnimationBase* _givePulseAnimation = nullptr;
    std::string _receiveEffectPlayableId;
    std::string _giveEffectPlayableId;
    PlayableManager::PlayableObjectPool* _receiveEffectPlayablePool = nullptr;
    PlayableManager::PlayableObjectPool* _giveEffectPlayablePool = nullptr;

private:
    engine::Event<TObject*> _objectReceiveBegan;
    engine::EventHandle _givePulseHandle, _receivePulseHandle;
};
