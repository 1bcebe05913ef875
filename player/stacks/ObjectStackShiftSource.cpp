/*
 * Each frame turns the carrier's move intensity into one shift multiplier, and GetShiftAmount
 * scales it by a curve over height.
 */
#include "player/stacks/ObjectStackShiftSource.h"

#include <algorithm>

#include "engine/loop/Time.h"

float ObjectStackShiftSource::GetShiftAmount(float height) const {
    // A zero height range reads the curve's end rather than dividing by zero.
    const float relative = _maxHeight != 0 ? height / _maxHeight : 1.0f;
    return _heightCurve.Evaluate(relative) * _multiplier * _shiftMultiplier;
}

void ObjectStackShiftSource::Start() {
    if (_shiftJoint) _shiftJoint->SetLocalPosition(glm::vec3(0));
}

void ObjectStackShiftSource::Update() {
    if (!_shiftIntensitySource) return;
    const float intensity = _shiftIntensitySource->MoveIntensity();
    const bool moving = intensity > 0;
    if (moving) {
        // Intensity 0.5 is neutral: 1 adds a full deltaTime * _shiftSpeed, 0.25 takes away half of
        // that.
        _collectedForce =
            std::clamp(_collectedForce + (intensity - 0.5f) * 2 * engine::Time::deltaTime() * _shiftSpeed, 0.0f, 1.0f);
    } else if (_collectedForce > 0) {
        if (_shiftJoint) {
            glm::vec3 joint = _shiftJoint->localPosition();
            joint.y = _collectedForce;
            _shiftJoint->SetLocalPosition(joint);
        }
        // Zeroing makes the handover happen once per stop, leaving the joint free to move
        // afterwards.
        _collectedForce = 0;
    }
    // Read after the handover, so the stopping frame already uses the new height.
    const float jointHeight = _shiftJoint ? _shiftJoint->localPosition().y : 0;
    _shiftMultiplier = moving ? _collectedForce : jointHeight + _shiftPositionCorrection;
}
