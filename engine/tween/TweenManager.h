#pragma once
// The engine module that owns every tween and sequence of an engine and
// steps them once a frame after Update. Slots live in a pool reserved to a
// capacity (it grows when a game exceeds it); game code reaches it through
// the Tween facade and its handles.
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
    size_t ActiveCount() const;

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
    bool Alive(const Guard& g) const;
    Guard GuardOf(std::uint32_t root) const;
    std::uint32_t Allocate(tween_detail::Kind kind);
    void Reserve(size_t slots);
    void Compact();
    void FreeTree(std::uint32_t index);
    void KillIndex(std::uint32_t index, bool withCallbacks);
    void MarkKilled(std::uint32_t index);
    void FireKillCallbacks(std::uint32_t index);
    bool HasDeadTarget(std::uint32_t index) const;
    Data* ResolveRoot(const TweenId& id);
    Data* BuildableSequence(const TweenId& id, const char* operation);
    // Kills a root whose target is gone; otherwise returns the guard of a fresh control step.
    std::optional<Guard> BeginControl(const TweenId& id);

    // Stepping.
    void StepRoot(std::uint32_t index, float dt, float unscaledDt);
    // g null: no step to stop (kill callbacks).
    bool FireCallbacks(Data& t, tween_detail::CallbackKind kind, const Guard* g);
    bool MoveTo(Data& t, int loop, float position, bool toEnd, Fire fire, const Guard& g, bool isRoot);
    bool MoveChildren(Data& seq, float to, Fire fire, const Guard& g, bool force);
    bool MoveChild(const tween_detail::SequenceItem& item, float sequenceTime, Fire fire, const Guard& g, bool force);
    void BeginSequenceLoop(Data& seq, const Guard& g);
    void ResetForIncrement(Data& t);
    void ClearIncrements(Data& t);

    std::uint32_t _serial;
    std::vector<std::unique_ptr<Data[]>> _chunks;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;
    std::vector<std::uint32_t> _killed;
    int _busy = 0;
    bool _dirty = false;
};

}  // namespace engine
