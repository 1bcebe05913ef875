/*
 * Captures where a tween begins and writes its value for a given loop and position. StartValues
 * runs first and stores a start and a change, or quaternions for rotations that compose;
 * ApplyValue scales these by eased progress and writes the result to a transform or through a
 * setter. Plain values of every type travel as a vec4, so one set of arithmetic serves them all
 * and the property decides the conversion at each end. A look-at is rewritten as an Euler turn at
 * the start, so stepping has no case of its own for it.
 */
#include "engine/tween/TweenValues.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/TweenPaths.h"
#include "engine/tween/TweenProgress.h"

namespace engine::tween_detail {

namespace {

// Brings an angle into -180 up to but not including 180: 270 gives -90, -190 gives 170, and 180
// itself gives -180. fmod keeps the sign of its input, hence the added turn for negatives.
float Wrap180(float degrees) {
    float a = std::fmod(degrees + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

glm::vec3 Wrap180(const glm::vec3& v) { return {Wrap180(v.x), Wrap180(v.y), Wrap180(v.z)}; }

glm::vec4 Round(glm::vec4 v) {
    return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z), std::nearbyint(v.w)};
}

// Components of `value` where the mask is set, the rest from `current`.
glm::vec4 Merge(const glm::vec4& current, const glm::vec4& value, std::uint8_t mask) {
    glm::vec4 out = current;
    for (int i = 0; i < 4; ++i)
        if (mask & (1u << i)) out[i] = value[i];
    return out;
}

// Bit 0 stands for x up to bit 3 for w. Multiplying a change by this stops the unmasked components
// from moving.
glm::vec4 MaskOf(std::uint8_t mask) {
    return {mask & 1 ? 1.f : 0.f, mask & 2 ? 1.f : 0.f, mask & 4 ? 1.f : 0.f, mask & 8 ? 1.f : 0.f};
}

glm::vec4 FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

Transform* TargetTransform(const TweenData& t) { return static_cast<Transform*>(t.values.target.get()); }

glm::vec3 TransformVector(const Transform& tr, Property p) {
    if (p == Property::Position) return tr.position();
    return p == Property::LocalPosition ? tr.localPosition() : tr.localScale();
}

void SetTransformVector(Transform& tr, Property p, const glm::vec3& v) {
    if (p == Property::Position) tr.SetPosition(v);
    else if (p == Property::LocalPosition) tr.SetLocalPosition(v);
    else tr.SetLocalScale(v);
}

// Relies on the enum's order: the transform properties must all come from Position onwards, and
// the value properties before it.
bool IsTransformProperty(Property p) { return p >= Property::Position; }
bool IsRotationProperty(Property p) { return p == Property::Rotation || p == Property::LocalRotation; }

// An accessor of another type, a missing getter or a missing transform reads as zero, so such a
// tween counts from zero. Rotations do not fit here and go through ReadRotation.
glm::vec4 Read(const TweenData& t) {
    switch (t.property) {
        case Property::Float:
            if (auto* a = std::get_if<Access<float>>(&t.extras->accessor); a && a->get) return {a->get(), 0, 0, 0};
            break;
        case Property::Int:
            if (auto* a = std::get_if<Access<int>>(&t.extras->accessor); a && a->get) return {static_cast<float>(a->get()), 0, 0, 0};
            break;
        case Property::Vec2:
            if (auto* a = std::get_if<Access<glm::vec2>>(&t.extras->accessor); a && a->get) return {a->get(), 0, 0};
            break;
        case Property::Vec3:
            if (auto* a = std::get_if<Access<glm::vec3>>(&t.extras->accessor); a && a->get) return {a->get(), 0};
            break;
        case Property::Vec4:
            if (auto* a = std::get_if<Access<glm::vec4>>(&t.extras->accessor); a && a->get) return a->get();
            break;
        case Property::Color:
            if (auto* a = std::get_if<Access<Color>>(&t.extras->accessor); a && a->get) return FromColor(a->get());
            break;
        case Property::Position:
        case Property::LocalPosition:
        case Property::LocalScale:
            if (Transform* tr = TargetTransform(t)) return {TransformVector(*tr, t.property), 0};
            break;
        case Property::Rotation:
        case Property::LocalRotation:
            break;
    }
    return glm::vec4(0);
}

glm::quat ReadRotation(const TweenData& t) {
    Transform* tr = TargetTransform(t);
    // The identity rotation, as glm's constructor takes w first.
    if (!tr) return {1, 0, 0, 0};
    return t.property == Property::Rotation ? tr->rotation() : tr->localRotation();
}

// Writes through the getter and setter of a value tween.
void WriteValue(TweenData& t, glm::vec4 v) {
    const std::uint8_t mask = t.mask;
    switch (t.property) {
        case Property::Float:
            if (auto* a = std::get_if<Access<float>>(&t.extras->accessor); a && a->set) a->set(v.x);
            return;
        case Property::Int:
            // Rounds instead of cutting off, so 2.7 is written as 3 and not 2.
            if (auto* a = std::get_if<Access<int>>(&t.extras->accessor); a && a->set) a->set(static_cast<int>(std::nearbyint(v.x)));
            return;
        case Property::Vec2:
            if (auto* a = std::get_if<Access<glm::vec2>>(&t.extras->accessor); a && a->set) {
                // A partly masked tween reads the current value at each write, so changes made
                // elsewhere to the other components survive. With mask 1, x comes from the tween
                // and y from the getter. The same holds for the wider types below.
                if ((mask & 3) != 3 && a->get) v = Merge({a->get(), 0, 0}, v, mask);
                a->set(glm::vec2(v));
            }
            return;
        case Property::Vec3:
            if (auto* a = std::get_if<Access<glm::vec3>>(&t.extras->accessor); a && a->set) {
                if ((mask & 7) != 7 && a->get) v = Merge({a->get(), 0}, v, mask);
                a->set(glm::vec3(v));
            }
            return;
        case Property::Vec4:
            if (auto* a = std::get_if<Access<glm::vec4>>(&t.extras->accessor); a && a->set) {
                if (mask != 0xF && a->get) v = Merge(a->get(), v, mask);
                a->set(v);
            }
            return;
        case Property::Color:
            if (auto* a = std::get_if<Access<Color>>(&t.extras->accessor); a && a->set) {
                if (mask != 0xF && a->get) v = Merge(FromColor(a->get()), v, mask);
                a->set(ToColor(v));
            }
            return;
        case Property::Position:
        case Property::LocalPosition:
        case Property::LocalScale:
        case Property::Rotation:
        case Property::LocalRotation:
            return;  // written straight to the transform
    }
}

// `tr`: the live transform of a transform tween, else null.
void Write(TweenData& t, Transform* tr, glm::vec4 v) {
    // Rounding comes before the merge, so components outside the mask keep their fractions.
    if (t.snapping) v = Round(v);
    if (!tr) return WriteValue(t, v);
    if ((t.mask & 7) != 7) v = Merge({TransformVector(*tr, t.property), 0}, v, t.mask);
    SetTransformVector(*tr, t.property, glm::vec3(v));
}

void WriteRotation(const TweenData& t, Transform& tr, const glm::quat& q) {
    if (t.property == Property::Rotation) tr.SetRotation(q);
    else tr.SetLocalRotation(q);
}

}  // namespace

// Must run before the first ApplyValue and only once for a run: it reads the target's present
// value, turns relative ends into absolute ones and may change the motion. StartOnce guards it
// with t.started.
void StartValues(TweenData& t) {
    if (t.kind != Kind::Tweener) return;
    // With no transform to read, the stored values stay as they are. The LookAt case relies on
    // this check before it uses the pointer.
    if (IsTransformProperty(t.property) && !TargetTransform(t)) return;
    switch (t.motion) {
        case Motion::Lerp:
        case Motion::Jump: {
            t.values.start = Read(t);
            // From a start of 3 with an end of 5, a relative tween changes by 5 and an absolute
            // one by 2.
            const glm::vec4 end = t.relative ? t.values.start + t.values.end : t.values.end;
            t.values.change = (end - t.values.start) * MaskOf(t.mask);
            break;
        }
        case Motion::Euler: {
            const glm::quat startQ = ReadRotation(t);
            const glm::vec3 start = QuatToEuler(startQ);
            const glm::vec3 end(t.values.end);
            // Added turns compose with the start rotation, the rest count from its angles.
            const bool adds = t.rotateMode == RotateMode::WorldAxisAdd || t.rotateMode == RotateMode::LocalAxisAdd;
            if (adds) t.values.startQ = startQ;
            else t.values.start = glm::vec4(start, 0);
            glm::vec3 change;
            switch (t.rotateMode) {
                // The difference stays unwrapped, so going from 10 to 730 degrees makes two full
                // turns.
                case RotateMode::FastBeyond360: change = t.relative ? end : end - start; break;
                case RotateMode::WorldAxisAdd:
                case RotateMode::LocalAxisAdd: change = end; break;
                case RotateMode::Fast:
                // From 350 to 10 degrees the difference of -340 wraps to 20, the short way round.
                // Relative turns wrap too: adding 270 turns by -90.
                default: change = Wrap180((t.relative ? start + end : end) - start); break;
            }
            t.values.change = glm::vec4(change, 0);
            break;
        }
        case Motion::Slerp:
            t.values.startQ = ReadRotation(t);
            // Multiplying on the right turns about the object's own axes. endQ is overwritten in
            // place, so a second run would add the turn again.
            if (t.relative) t.values.endQ = t.values.startQ * t.values.endQ;
            break;
        case Motion::LookAt: {
            Transform* tr = TargetTransform(t);
            const glm::quat current = tr->rotation();
            const glm::vec3 start = QuatToEuler(current);
            glm::vec3 end = start;
            // The direction is measured once, here; an object that moves during the tween is not
            // aimed again.
            glm::vec3 dir = glm::vec3(t.values.end) - tr->position();
            // A point at the object's own position gives no direction to normalize, so end stays
            // equal to start and nothing turns.
            if (glm::dot(dir, dir) > 1e-12f) {
                dir = glm::normalize(dir);
                glm::vec3 up = glm::dot(t.extras->up, t.extras->up) > 1e-12f ? glm::normalize(t.extras->up) : glm::vec3(0, 1, 0);
                // Looking along `up` leaves no sideways axis to build the rotation from, as when
                // looking straight up with the default y axis.
                if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
                const glm::vec3 look = QuatToEuler(glm::quatLookAtLH(dir, up));
                // No constraint means all three angles follow the look; otherwise an unnamed axis
                // keeps its start angle and its change is zero.
                const bool any = t.extras->axisConstraint == Axis::None;
                if (any || HasAxis(t.extras->axisConstraint, Axis::X)) end.x = look.x;
                if (any || HasAxis(t.extras->axisConstraint, Axis::Y)) end.y = look.y;
                if (any || HasAxis(t.extras->axisConstraint, Axis::Z)) end.z = look.z;
            }
            // From here on it is a plain shortest-way rotation.
            t.motion = Motion::Euler;
            t.rotateMode = RotateMode::Fast;
            t.values.start = glm::vec4(start, 0);
            t.values.change = glm::vec4(Wrap180(end - start), 0);
            break;
        }
        case Motion::Punch:
        case Motion::Shake:
            if (IsRotationProperty(t.property)) t.values.startQ = ReadRotation(t);
            else t.values.start = Read(t);
            // The waypoints are drawn here and not per loop, so later loops replay the same
            // swings.
            if (t.motion == Motion::Shake) BuildShake(t);
            break;
    }
}

// Computes the value afresh from the stored start instead of adding to the last one, so steps of
// uneven length build up no error and a tween can be moved to any position, backwards included.
void ApplyValue(TweenData& t, int loop, float pos) {
    // The target is looked at once: a destroyed one is never touched.
    const LifeToken* token = t.values.target.token;
    // A null token means there is no lifetime to check, and the tween goes on.
    if (token && !token->alive) return;
    Transform* tr = nullptr;
    if (IsTransformProperty(t.property)) {
        tr = static_cast<Transform*>(t.values.target.object);
        if (!tr) return;
    }
    const float e = EasedProgress(t, RawProgress(t, loop, pos));
    // Incremental loops shift by one whole change each: with start 0, change 10, loop 2 and e at
    // 0.5 the value is 25. incrementOffset carries the changes from earlier loops of a parent
    // sequence.
    const float increments = t.values.incrementOffset + (t.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0);
    switch (t.motion) {
        case Motion::Lerp:
            Write(t, tr, t.values.start + t.values.change * (e + increments));
            break;
        case Motion::Jump: {
            glm::vec4 v = t.values.start + t.values.change * (e + increments);
            // Each hop rises and falls like a ball: out-quad up, the same curve back down.
            const float hops = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(std::max(1, t.values.count));
            const float u = hops - std::floor(hops);
            const float tri = hops >= static_cast<float>(std::max(1, t.values.count)) ? 0.0f : 1 - std::abs(2 * u - 1);
            // With two hops, e = 0.125 gives tri = 0.5 and 0.75 of the power; e = 0.25 is the
            // first peak, at full power.
            v.y += t.values.power * tri * (2 - tri);
            Write(t, tr, v);
            break;
        }
        case Motion::Euler: {
            if (!tr) break;
            // The angles are scaled before they become a quaternion, which could not tell a turn
            // of 720 degrees from none.
            const glm::vec3 angles = glm::vec3(t.values.change) * (e + increments);
            switch (t.rotateMode) {
                // The order of the product picks the axes: the added turn on the left acts about
                // the outer axes, on the right about the object's own.
                case RotateMode::WorldAxisAdd: WriteRotation(t, *tr, EulerToQuat(angles) * t.values.startQ); break;
                case RotateMode::LocalAxisAdd: WriteRotation(t, *tr, t.values.startQ * EulerToQuat(angles)); break;
                default: WriteRotation(t, *tr, EulerToQuat(glm::vec3(t.values.start) + angles)); break;
            }
            break;
        }
        case Motion::Slerp:
            // Slerp turns the short way, through -endQ when that is nearer, and
            // lands a rounding off: the ends are written as they were given.
            if (tr) WriteRotation(t, *tr, e == 1.0f ? t.values.endQ : e == 0.0f ? t.values.startQ : glm::slerp(t.values.startQ, t.values.endQ, e));
            break;
        case Motion::LookAt:
            break;  // turned into Euler at start-up
        case Motion::Punch:
        case Motion::Shake: {
            // The offset is zero at both ends of a loop, so there is no change to carry over and
            // increments are not used.
            const glm::vec3 offset = PathOffset(t, e);
            if (IsRotationProperty(t.property)) {
                // For rotations the offset is read as Euler angles and turns the start rotation
                // about its own axes.
                if (tr) WriteRotation(t, *tr, t.values.startQ * EulerToQuat(offset));
            } else {
                Write(t, tr, t.values.start + glm::vec4(offset, 0));
            }
            break;
        }
    }
}

}  // namespace engine::tween_detail
