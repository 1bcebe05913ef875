#pragma once
// The sway of a carried stack. Walking faster than half speed builds it up,
// walking slower lets it go; when the carrier stops, the built-up sway is
// handed to a joint in the scene (a spring brings it back to rest) and the
// stack follows the joint's height until the carrier moves again.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "player/movement/MoveIntensitySource.h"
#include "player/stacks/StackInterfaces.h"

class ObjectStackShiftSource : public engine::Behaviour, public IObjectStackShiftSource {
public:
    float GetShiftAmount(float height) const override;

    float MoveIntensity() const { return _shiftIntensitySource ? _shiftIntensitySource->MoveIntensity() : 0; }
    bool IsMoving() const { return MoveIntensity() > 0; }
    float CollectedForce() const { return _collectedForce; }
    float ShiftMultiplier() const { return _shiftMultiplier; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ObjectStackShiftSource>& t) {
        t.Implements("IObjectStackShiftSource")
            .Field("_shiftIntensitySource", &ObjectStackShiftSource::_shiftIntensitySource)
            .Field("_shiftJoint", &ObjectStackShiftSource::_shiftJoint)
            .Field("_maxHeight", &ObjectStackShiftSource::_maxHeight)
            .Field("_multiplier", &ObjectStackShiftSource::_multiplier)
            .Field("_shiftSpeed", &ObjectStackShiftSource::_shiftSpeed)
            .Field("_shiftPositionCorrection", &ObjectStackShiftSource::_shiftPositionCorrection)
            .Field("_heightCurve", &ObjectStackShiftSource::_heightCurve);
    }

private:
    engine::Ref<MoveIntensitySource> _shiftIntensitySource;
    engine::Ref<engine::Transform> _shiftJoint;
    float _maxHeight = 40;
    float _multiplier = 3;
    float _shiftSpeed = 1;
    float _shiftPositionCorrection = 0.1f;
    engine::AnimationCurve _heightCurve = engine::AnimationCurve::Constant(0, 1, 1);
    float _collectedForce = 0;
    float _shiftMultiplier = 0;
};
