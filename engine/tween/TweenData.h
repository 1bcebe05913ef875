#pragma once
// One slot of the tween pool: a tweener (one value moving from a start to an
// end) or a sequence (a timeline of nested tweens and callbacks). Internal to
// the tween library; game code holds Tween and Sequence handles instead.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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

// An enum kept in one byte: the slot's options are int-sized enums in files
// and in the API, but every byte of a slot's first line is spoken for.
template <class E>
struct ByteEnum {
    std::uint8_t value;
    constexpr ByteEnum(E e = E{}) : value(static_cast<std::uint8_t>(e)) {}
    constexpr operator E() const { return static_cast<E>(value); }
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

// Slot indices fit in a timeline entry's 29 bits.
inline constexpr std::uint32_t kMaxSlots = 1u << 29;

// An entry of a sequence's timeline: a nested tween (child) or a callback.
// Plain data, zero when value-initialized, so a timeline can share a union;
// twelve bytes, so four fit in a slot's last cache line.
struct SequenceItem {
    float start;
    float full;  // the child's whole length, loops included
    // The child's slot, or the callback's place in TweenExtras::sequenceCallbacks.
    std::uint32_t index : 29;
    bool isCallback : 1;
    ChildAt at : 2;  // Unknown: read the child
};
static_assert(sizeof(SequenceItem) == 12);

// Whether a top-level sequence knows the one object it and its nested tweens
// animate, gathered once so a frame checks it for destruction without walking
// the tree. Trees animating several objects are walked.
enum class Watched : std::uint8_t { Unknown, Listed, TooMany };

// What a slot needs only to set up, call back, read a getter, follow a custom
// curve or a shake path: kept beside the pool, so the data a plain step reads
// stays small and a flight's slots sit close together.
struct TweenExtras {
    std::shared_ptr<LifeToken> targetLife;  // keeps the slot's target token readable
    Accessor accessor;
    AnimationCurve easeCurve;  // when ease is Custom
    std::vector<glm::vec3> waypoints;
    std::vector<SequenceItem> items;  // a sequence's timeline once it outgrows the slot
    std::vector<std::function<void()>> sequenceCallbacks;
    std::array<std::vector<std::function<void()>>, kCallbackKinds> callbacks;
    Object* target = nullptr;  // a sequence's; a tweener keeps its own in the slot too
    // The back and elastic eases' shape (read by no other ease).
    float overshoot = kDefaultEaseOvershoot;
    float period = 0;
    glm::vec3 up{0, 1, 0};
    Axis axisConstraint = Axis::None;
    float vibrato = 10;
    float randomness = 90;
    float lastInsert = 0;  // sequences: where the last tween went in
    bool fadeOut = true;
    ShakeRandomnessMode randomnessMode = ShakeRandomnessMode::Full;
};

// The object a slot animates, as a step reads it: the pointer and its life
// token side by side, the token held alive by the slot's extras.
struct SlotTarget {
    Object* object = nullptr;
    const LifeToken* token = nullptr;
    Object* get() const { return token && token->alive ? object : nullptr; }
};

// What only a tweener steps by: its target and values.
struct TweenerValues {
    SlotTarget target;
    union {
        glm::vec4 start{0};
        glm::quat startQ;  // rotations that compose quaternions: slerps, added turns, rotation punches
    };
    // Until the tween starts, its end. From then on what a frame steps by: the
    // change of moves and Euler turns, the end of slerps, a punch's or shake's strength.
    union {
        glm::vec4 change{0};
        glm::vec4 end;
        glm::quat endQ;
    };
    float incrementOffset = 0;  // whole changes added by an incremental parent sequence
    float power = 0;            // jump height
    int count = 1;              // jumps, or swings of a punch or shake
    float elasticity = 1;
};

// What only a sequence steps by: its timeline, in the slot while it is short.
// Plain data: SequenceTimeline{} is an empty timeline.
struct SequenceTimeline {
    static constexpr std::uint32_t kInline = 4;
    float position;  // eased time the children show
    std::uint32_t count;
    // Top level, Watched::Listed: the token of the tree's one target, if any;
    // owned by that slot's extras, gathered again whenever the tree changes.
    const LifeToken* watched;
    std::array<SequenceItem, kInline> inlineItems;
};

// One slot as a frame reads it, on two cache lines: bookkeeping and timing;
// what a tweener or sequence steps by.
struct alignas(64) TweenData {
    // Slot bookkeeping.
    std::uint32_t generation = 1;
    std::uint32_t version = 0;  // bumped by Restart and Complete, so a step in progress stops
    SlotState state = SlotState::Free;
    Kind kind = Kind::Tweener;
    Property property = Property::Float;
    Motion motion = Motion::Lerp;

    // Timing.
    std::uint8_t mask = 0xF;         // components written: x 1, y 2, z 4, w 8
    std::uint8_t callbackKinds = 0;  // bit per CallbackKind that may have callbacks
    ByteEnum<LoopType> loopType = LoopType::Restart;
    ByteEnum<Ease> ease = Ease::OutQuad;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool locked = false;  // stepped at least once: no longer nestable
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool snapping = false;
    bool atLoopStart = true;  // sequences: callbacks at the loop's first instant are still due
    ByteEnum<RotateMode> rotateMode = RotateMode::Fast;  // Euler turns
    Watched watched = Watched::Unknown;                  // top-level sequences
    float duration = 0;                                  // one loop
    int loops = 1;                                       // -1: forever
    int loop = 0;                                        // the loop being played
    float position = 0;                                  // time into that loop
    float delay = 0;
    float elapsedDelay = 0;
    std::uint32_t parent = kNone;
    TweenExtras* extras = nullptr;  // this slot's own, for the slot's whole life

    // By kind: a tweener's target and values or a sequence's timeline.
    union {
        TweenerValues values{};
        SequenceTimeline timeline;
    };

    // The object this slot animates, null when there is none or it is destroyed.
    Object* Target() const {
        if (kind == Kind::Tweener) return values.target.get();
        return extras->targetLife && extras->targetLife->alive ? extras->target : nullptr;
    }
    const LifeToken* TargetToken() const {
        return kind == Kind::Tweener ? values.target.token : extras->targetLife.get();
    }
    void SetTarget(Object* object) {
        extras->targetLife = object ? object->lifeToken() : nullptr;
        extras->target = extras->targetLife ? object : nullptr;
        if (kind == Kind::Tweener) values.target = {extras->target, extras->targetLife.get()};
    }
    // A sequence's timeline in order of start; empty for a tweener.
    std::span<SequenceItem> Items() {
        if (kind != Kind::Sequence) return {};
        if (timeline.count > SequenceTimeline::kInline) return extras->items;
        return {timeline.inlineItems.data(), timeline.count};
    }
    std::span<const SequenceItem> Items() const { return const_cast<TweenData*>(this)->Items(); }
    // Puts an item into a sequence's timeline at `at`, moving it to the extras once it is too long.
    void InsertItem(size_t at, const SequenceItem& item) {
        if (timeline.count == SequenceTimeline::kInline) {
            extras->items.assign(timeline.inlineItems.begin(), timeline.inlineItems.end());
        }
        if (timeline.count >= SequenceTimeline::kInline) {
            extras->items.insert(extras->items.begin() + static_cast<std::ptrdiff_t>(at), item);
        } else {
            for (size_t i = timeline.count; i > at; --i) timeline.inlineItems[i] = timeline.inlineItems[i - 1];
            timeline.inlineItems[at] = item;
        }
        ++timeline.count;
    }
};

static_assert(sizeof(TweenData) == 128, "a slot is two cache lines");
static_assert(offsetof(TweenData, values) == 64, "a frame's values start the second line");

}  // namespace engine::tween_detail
