#pragma once
// One slot of the tween pool: a tweener (one value moving from a start to an
// end) or a sequence (a timeline of nested tweens and callbacks). Internal to
// the tween library; game code holds Tween and Sequence handles instead.
#include <array>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Axis.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween_detail {

inline constexpr std::uint32_t kNone = TweenId::kNone;

enum class SlotState : std::uint8_t { Free, Root, Nested, Killed };
enum class Kind : std::uint8_t { Tweener, Sequence };

// What a tweener writes to.
enum class Property : std::uint8_t {
    Float, Int, Vec2, Vec3, Vec4, Color,  // through a getter and a setter
    Position, LocalPosition, LocalScale,  // of a Transform (the target)
    Rotation, LocalRotation,
};

// How a tweener turns eased progress into a value.
enum class Motion : std::uint8_t {
    Lerp,    // start + change * progress, per component in the mask
    Euler,   // Euler angles, by rotate mode
    Slerp,   // quaternion to quaternion
    LookAt,  // becomes Euler once the end rotation is known at start-up
    Jump,    // a line to the end plus hops up
    Punch,   // swings about the start that die down
    Shake,   // random swings about the start
};

enum CallbackKind : int { kOnStart, kOnUpdate, kOnStepComplete, kOnComplete, kOnKill, kCallbackKinds };

template <class T>
struct Access {
    std::function<T()> get;
    std::function<void(T)> set;
};
using Accessor = std::variant<std::monostate, Access<float>, Access<int>, Access<glm::vec2>, Access<glm::vec3>,
                              Access<glm::vec4>, Access<Color>>;

// Where a sequence last left a child, so a frame passes over children that
// wait for their turn or are done without reading their slots.
enum class ChildAt : std::uint8_t { Unknown, Unstarted, Start, End };

// An entry of a sequence's timeline: a nested tween (child) or a callback.
struct SequenceItem {
    float start = 0;
    float full = 0;  // the child's whole length, loops included
    std::uint32_t child = kNone;
    std::uint32_t callback = kNone;  // index into TweenData::sequenceCallbacks
    ChildAt at = ChildAt::Unknown;   // Unknown: read the child
};

// The distinct objects a top-level tween and its nested ones animate, gathered
// once so a frame checks each for destruction without walking the tree.
struct WatchedTargets {
    static constexpr int kInline = 2;
    enum class State : std::uint8_t { Unknown, Listed, TooMany };
    State state = State::Unknown;
    std::uint8_t count = 0;
    // Owned by Refs of the tree; regathered whenever one of them changes.
    std::array<const LifeToken*, kInline> tokens{};
};

// What a slot needs only to set up, call back, read a getter, follow a custom
// curve or a shake path: kept beside the pool, so the data a plain step reads
// stays small and a flight's slots sit close together.
struct TweenExtras {
    Accessor accessor;
    AnimationCurve easeCurve;  // when ease is Custom
    std::vector<glm::vec3> waypoints;
    std::vector<std::function<void()>> sequenceCallbacks;
    std::array<std::vector<std::function<void()>>, kCallbackKinds> callbacks;
    glm::vec3 up{0, 1, 0};
    Axis axisConstraint = Axis::None;
    float vibrato = 10;
    float randomness = 90;
    float lastInsert = 0;  // sequences: where the last tween went in
    bool fadeOut = true;
    ShakeRandomnessMode randomnessMode = ShakeRandomnessMode::Full;
};

// One slot as a frame reads it, on four cache lines: bookkeeping and timing,
// then ease and target, then a tweener's values, then a sequence's timeline.
struct alignas(64) TweenData {
    // Slot bookkeeping.
    std::uint32_t generation = 1;
    std::uint32_t version = 0;  // bumped by Restart and Complete, so a step in progress stops
    std::uint32_t parent = kNone;
    SlotState state = SlotState::Free;
    Kind kind = Kind::Tweener;
    Property property = Property::Float;
    Motion motion = Motion::Lerp;

    // Timing.
    std::uint8_t mask = 0xF;         // components written: x 1, y 2, z 4, w 8
    std::uint8_t callbackKinds = 0;  // bit per CallbackKind that may have callbacks
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool locked = false;  // stepped at least once: no longer nestable
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool snapping = false;
    bool atLoopStart = true;  // sequences: callbacks at the loop's first instant are still due
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    float elapsedDelay = 0;
    float duration = 0;  // one loop
    int loops = 1;       // -1: forever
    int loop = 0;        // the loop being played
    float position = 0;  // time into that loop
    Ease ease = Ease::OutQuad;

    // Ease and target.
    float overshoot = kDefaultEaseOvershoot;
    float period = 0;
    float incrementOffset = 0;   // whole changes added by an incremental parent sequence
    float sequencePosition = 0;  // sequences: eased time the children show
    Ref<Object> target;
    TweenExtras* extras = nullptr;  // this slot's own, for the slot's whole life
    RotateMode rotateMode = RotateMode::Fast;
    float power = 0;  // jump height
    int count = 1;    // jumps, or swings of a punch or shake
    float elasticity = 1;

    // What a tweener steps by.
    glm::vec4 start{0};
    glm::vec4 change{0};
    glm::vec4 end{0};  // punches, shakes and the rotations that add to their start
    glm::quat startQ{1, 0, 0, 0};

    // What a sequence steps by; a quaternion tween's end.
    std::vector<SequenceItem> items;
    WatchedTargets watched;  // top level only
    glm::quat endQ{1, 0, 0, 0};
};

static_assert(sizeof(TweenData) == 256, "a slot is four cache lines");

}  // namespace engine::tween_detail
