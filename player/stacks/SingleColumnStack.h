#pragma once
// A column of slots with an adjustable step. Objects can be taken from any
// index; those above close the gap, and one whose flight was cut short by
// that still lands exactly once.
#include <algorithm>
#include <string>
#include <vector>

#include "player/stacks/AnimatedObjectStack.h"

template <class TObject>
class SingleColumnStack : public AnimatedObjectStack<TObject> {
    using Base = AnimatedObjectStack<TObject>;

public:
    TObject* GetObject() override { return this->HasObject() ? GetObject(this->ObjectCount() - 1) : nullptr; }
    TObject* GetObject(int index) override {
        if (index < 0 || index >= this->ObjectCount()) {
            ZanthLogger::LogError("GetObject(" + std::to_string(index) + ") is outside a stack of " +
                                      std::to_string(this->ObjectCount()) + " objects",
                                  this);
            return nullptr;
        }
        TObject* object = this->_objectList[index];
        this->_objectList.erase(this->_objectList.begin() + index);
        this->ReleaseTakenObject(object);
        this->RaiseGiveObjectEvent(object);
        AdjustObjectPositions(index);
        return object;
    }

    glm::vec3 GetObjectPosition(int index) override {
        return _startingObjectOffset + static_cast<float>(index) * _objectOffset;
    }
    glm::vec3 GetObjectRotation(int /*index*/) override { return glm::vec3(0); }

    // Objects whose flight has begun and not yet ended.
    const std::vector<TObject*>& ReceiveWaitlist() const { return _objectReceiveWaitlist; }

    void Awake() override {
        Base::Awake();
        _objectReceiveWaitlist.clear();
        this->ObjectReceiveBegan().Subscribe([this](TObject* object) { AddObjectToReceiveWaitlist(object); });
        this->ObjectReceiveCompleted().Subscribe([this](TObject* object) { RemoveObjectFromReceiveWaitlist(object); });
    }

    static void Reflect(engine::TypeBuilder<SingleColumnStack>& t) {
        t.template Base<Base>(ShortTypeName<Base>())
            .Field("_startingObjectOffset", &SingleColumnStack::_startingObjectOffset)
            .Field("_objectOffset", &SingleColumnStack::_objectOffset)
            .Field("_animateAdjustment", &SingleColumnStack::_animateAdjustment)
            .Field("_adjustAnimationSettings", &SingleColumnStack::_adjustAnimationSettings);
    }

protected:
    virtual void RemoveObjectFromReceiveWaitlist(TObject* object) {
        auto it = std::find(_objectReceiveWaitlist.begin(), _objectReceiveWaitlist.end(), object);
        if (it != _objectReceiveWaitlist.end()) _objectReceiveWaitlist.erase(it);
    }
    virtual void AddObjectToReceiveWaitlist(TObject* object) { _objectReceiveWaitlist.push_back(object); }

    // Moves the objects from `startIndex` up into their slots. Each one that
    // was still flying lands now (or at the end of its adjusting travel).
    virtual void AdjustObjectPositions(int startIndex) {
        std::vector<TObject*> landed;
        for (int i = startIndex; i < this->ObjectCount(); ++i) {
            TObject* object = this->_objectList[i];
            ObjectAnimationHandler& handler = object->AnimationHandler();
            handler.CancelAnimation(false);
            const bool waiting = IsWaiting(object);
            if (_animateAdjustment) {
                engine::Sequence travel = _adjustAnimationSettings.CreateLocalMoveSequence(
                    object->Transform(), GetObjectPosition(i), GetObjectRotation(i));
                std::function<void()> onComplete;
                if (waiting) onComplete = [this, object] { this->RaiseObjectReceiveCompleteEvent(object); };
                handler.BeginAnimation(travel, std::move(onComplete));
            } else {
                object->Transform().SetLocalPosition(GetObjectPosition(i));
                object->Transform().SetLocalEulerAngles(GetObjectRotation(i));
                if (waiting) landed.push_back(object);
            }
        }
        // After the loop, since listeners may take objects; one taken meanwhile has left the waitlist.
        for (TObject* object : landed)
            if (IsWaiting(object)) this->RaiseObjectReceiveCompleteEvent(object);
    }

    // Also leaves the waitlist, so a flight cut short never lands it here.
    void ReleaseTakenObject(TObject* object) override {
        RemoveObjectFromReceiveWaitlist(object);
        Base::ReleaseTakenObject(object);
    }

    glm::vec3 _startingObjectOffset{0, 0, 0};
    glm::vec3 _objectOffset{0, 0.25f, 0};
    bool _animateAdjustment = false;
    ObjectTravelTweenSettings _adjustAnimationSettings;
    std::vector<TObject*> _objectReceiveWaitlist;

private:
    bool IsWaiting(TObject* object) const {
        return std::find(_objectReceiveWaitlist.begin(), _objectReceiveWaitlist.end(), object) !=
               _objectReceiveWaitlist.end();
    }
};
