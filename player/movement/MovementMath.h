#pragma once
// Small vector and rotation helpers the movers share: signed angles about an
// axis, look rotations on the ground plane and capped turns.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace MovementMath {

// Degrees between two vectors, 0 when either is (nearly) zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
float Angle(const glm::vec2& from, const glm::vec2& to);
// Degrees from `from` to `to` about `axis`: positive turns right about up.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
// The rotation whose forward is `forward` with up kept upright; identity for a zero vector.
glm::quat LookRotation(const glm::vec3& forward);
// Turns `from` toward `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// y set to 0 and normalised; zero when shorter than 1e-5.
glm::vec3 Flatten(const glm::vec3& v);
// Normalised, or zero when shorter than 1e-5.
glm::vec3 SafeNormalize(const glm::vec3& v);
// To three decimals, halves to even.
float Round3(float value);

}  // namespace MovementMath
