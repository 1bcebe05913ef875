#pragma once
// The engine module that owns every tween and sequence of an engine and
// steps them once a frame after Update. Slots live in a pool reserved to a
// capacity (it grows, with a warning, when a game exceeds it); game code
// reaches it through the Tween facade and its handles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/tween/TweenData.h"

namespace engine {

class TweenManager final : public EngineModule {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    // The current engine's manager, made on first use; throws without an engine.
    static TweenManager& Current();
    // The manager that made `id`, when it is the current engine's.
    static TweenManager* Owning(const TweenId& id);

    void AfterUpdate(float dt, float unscaledDt) override;

    // Room for this many tweens and sequences without allocating; never a limit.
    void SetCapacity(int tweens, int sequences);
    size_t capacity() const { return _chunks.size() * kChunkSize; }
    // Tweens and sequences alive at the top level (nested ones count with their sequence).
    size_t ActiveCount() const { return _active.size() - _stale; }

    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

    // ---- used by the handles and factories ---------------------------------
    using Data = tween_detail::TweenData;

    TweenId NewTweener(tween_detail::Property property, tween_detail::Motion motion, Object* target, float duration);
    TweenId NewSequence();
    // The live slot `id` names, or null for a stale or foreign handle.
    Data* Resolve(const TweenId& id);
    const Data* Resolve(const TweenId& id) const;

    void Play(const TweenId& id);
    void Pause(const TweenId& id);
    void Restart(const TweenId& id, bool includeDelay);
    void Complete(const TweenId& id, bool withCallbacks);
    void Kill(const TweenId& id, bool complete);
    void KillTarget(const Object* target, bool complete);
    // A transform tween keeps its transform; other tweens take `target` (null: none).
    void SetTarget(const TweenId& id, Object* target);
    void KillAll(bool complete);
    bool IsTweening(const Object* target) const;

    // Sequence building; refused (with a warning) once the sequence has run.
    void Insert(const TweenId& sequence, float time, const TweenId& child, bool join);
    void Append(const TweenId& sequence, const TweenId& child);
    void AppendInterval(const TweenId& sequence, float seconds);
    void PrependInterval(const TweenId& sequence, float seconds);
    void InsertCallback(const TweenId& sequence, float time, std::function<void()> callback);
    void AppendCallback(const TweenId& sequence, std::function<void()> callback);

private:
    static constexpr std::uint32_t kChunkSize = 128;

    // A top-level tween or sequence as it was listed; the slot may since have
    // been nested, killed or reused, which the generation and state tell.
    struct ActiveEntry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    // Identifies a step in progress; it stops when its root is killed or restarted.
    struct Guard {
        std::uint32_t root;
        std::uint32_t generation;
        std::uint32_t version;
    };
    enum class Fire { None, RootOnly, All };

    // Slots are freed only when no operation is under way, so callbacks can't
    // make a slot being worked on reused; leaving the scope frees what was killed.
    struct Busy {
        explicit Busy(TweenManager& m) : manager(m) { ++manager._busy; }
        ~Busy() {
            --manager._busy;
            manager.Compact();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        TweenManager& manager;
    };

    Data& Slot(std::uint32_t index) { return _chunks[index / kChunkSize][index % kChunkSize]; }
    const Data& Slot(std::uint32_t index) const { return _chunks[index / kChunkSize][index % kChunkSize]; }
    bool Alive(const Guard& g) const {
        const Data& t = Slot(g.root);
        return t.generation == g.generation && t.version == g.version && t.state == tween_detail::SlotState::Root;
    }
    bool Listed(const ActiveEntry& e) const {
        const Data& t = Slot(e.index);
        return t.generation == e.generation && t.state == tween_detail::SlotState::Root;
    }
    Guard GuardOf(std::uint32_t root) const {
        const Data& t = Slot(root);
        return {root, t.generation, t.version};
    }
    std::uint32_t Allocate(tween_detail::Kind kind);
    void Reserve(size_t slots);
    void Grow();
    void Compact();
    void FreeTree(std::uint32_t index);
    void KillIndex(std::uint32_t index, bool withCallbacks);
    void MarkKilled(std::uint32_t index);
    void FireKillCallbacks(std::uint32_t index);
    // Whether an object the root or its nested tweens animate is gone.
    bool HasDeadTarget(std::uint32_t root);
    void GatherTargets(std::uint32_t root);
    bool TreeHasDeadTarget(std::uint32_t index) const;
    Data* ResolveRoot(const TweenId& id);
    Data* BuildableSequence(const TweenId& id, const char* operation);
    // Kills a root whose target is gone; otherwise returns the guard of a fresh control step.
    std::optional<Guard> BeginControl(const TweenId& id);

    // Stepping.
    void StepRoot(std::uint32_t index, float dt, float unscaledDt);
    // g null: no step to stop (kill callbacks).
    bool FireCallbacks(Data& t, tween_detail::CallbackKind kind, const Guard* g) {
        return !(t.callbackKinds & (1u << kind)) || RunCallbacks(t, kind, g);
    }
    bool RunCallbacks(Data& t, tween_detail::CallbackKind kind, const Guard* g);
    bool MoveTo(Data& t, int loop, float position, bool toEnd, Fire fire, const Guard& g, bool isRoot) {
        return t.kind == tween_detail::Kind::Tweener ? MoveTweener(t, loop, position, toEnd, fire, g, isRoot)
                                                     : MoveSequence(t, loop, position, toEnd, fire, g, isRoot);
    }
    bool MoveTweener(Data& t, int loop, float position, bool toEnd, Fire fire, const Guard& g, bool isRoot);
    bool MoveSequence(Data& t, int loop, float position, bool toEnd, Fire fire, const Guard& g, bool isRoot);
    // Takes the start values the first time it moves.
    bool StartOnce(Data& t, bool fireOwn, const Guard& g);
    bool MoveChildren(Data& seq, float to, Fire fire, const Guard& g, bool force);
    bool MoveChild(tween_detail::SequenceItem& item, float sequenceTime, Fire fire, const Guard& g, bool force);
    void BeginSequenceLoop(Data& seq, const Guard& g);
    void ResetForIncrement(Data& t);
    void ResetChildrenForIncrement(Data& seq);
    void ClearIncrements(Data& t);

    std::uint32_t _serial;
    std::vector<std::unique_ptr<Data[]>> _chunks;
    std::vector<std::unique_ptr<tween_detail::TweenExtras[]>> _extras;  // beside _chunks, slot for slot
    std::vector<std::uint32_t> _free;
    std::vector<ActiveEntry> _active;
    size_t _stale = 0;  // entries of _active no longer at the top level
    std::vector<std::uint32_t> _killed;
    int _busy = 0;
};

}  // namespace engine
