// The tween manager's frame: every top-level tween and sequence moves on by
// the frame's time, sequences moving their nested tweens along their timelines.
#include <cmath>
#include <span>
#include <stdexcept>

#include "engine/core/SafeInvoke.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProgress.h"
#include "engine/tween/TweenValues.h"

namespace engine {

using namespace tween_detail;

namespace {

// How many whole changes a nested tween moves its value over its whole run.
float NetChanges(const TweenData& t) {
    const int n = LoopCount(t);
    switch (t.loopType) {
        case LoopType::Yoyo: return static_cast<float>(n % 2);
        case LoopType::Incremental: return static_cast<float>(n);
        case LoopType::Restart:
        default: return 1.0f;
    }
}

// Splits time into a loop and a time inside it; toEnd once the last loop is done.
void Split(const TweenData& t, int& loop, float& pos, bool& toEnd) {
    toEnd = false;
    const float d = t.duration;
    if (d <= 0) {
        loop = LoopCount(t) - 1;
        pos = 0;
        toEnd = true;
        return;
    }
    if (pos >= d) {
        const double whole = std::floor(static_cast<double>(pos) / d);
        if (t.loops >= 0 && loop + whole >= t.loops) {
            loop = t.loops - 1;
            pos = d;
            toEnd = true;
            return;
        }
        loop += static_cast<int>(whole);
        pos = static_cast<float>(pos - whole * d);
        if (pos < 0) pos = 0;
        if (pos >= d) {
            pos = 0;
            ++loop;
        }
    }
    if (t.loops >= 0 && loop >= t.loops) {
        loop = t.loops - 1;
        pos = d;
        toEnd = true;
    }
}

// Where a child stands, as its sequence's timeline notes it.
ChildAt WhereIs(const TweenData& c) {
    if (!c.started) return ChildAt::Unstarted;
    if (c.complete) return ChildAt::End;
    return c.loop == 0 && c.position == 0 ? ChildAt::Start : ChildAt::Unknown;
}

// Orders tween states along the timeline; the finished state comes last.
bool NotBefore(int loopA, float posA, bool endA, int loopB, float posB, bool endB) {
    if (endA) return true;
    if (endB) return false;
    return loopA > loopB || (loopA == loopB && posA >= posB);
}

}  // namespace

void TweenManager::AfterUpdate(float dt, float unscaledDt) {
    Busy busy(*this);
    const size_t count = _active.size();  // tweens made during the pass start next frame
    for (size_t i = 0; i < count; ++i) {
        const ActiveEntry e = _active[i];
        if (!Listed(e)) continue;
        const std::uint32_t index = e.index;
        // A getter or setter that throws would throw every frame: the tween goes.
        if (!SafeInvoke("a killed tween's getter or setter", [&] { return Slot(index).Target(); },
                        [&] { StepRoot(index, dt, unscaledDt); }))
            KillIndex(index, false);
    }
}

void TweenManager::StepRoot(std::uint32_t index, float dt, float unscaledDt) {
    Data& t = Slot(index);
    if (t.state != SlotState::Root || !t.playing || t.complete) return;
    if (HasDeadTarget(index)) {
        // Its callbacks may reach the destroyed object too, so none run.
        KillIndex(index, false);
        return;
    }
    t.locked = true;
    float step = t.unscaled ? unscaledDt : dt;
    if (!(step >= 0)) step = 0;
    if (t.elapsedDelay < t.delay) {
        t.elapsedDelay += step;
        if (t.elapsedDelay < t.delay) return;
        step = t.elapsedDelay - t.delay;
        t.elapsedDelay = t.delay;
    }
    const Guard g = GuardOf(index);
    int loop = t.started ? t.loop : 0;
    float pos = (t.started ? t.position : 0) + step;
    bool toEnd = false;
    Split(t, loop, pos, toEnd);
    if (!MoveTo(t, loop, pos, toEnd, Fire::All, g, true)) return;
    if (t.complete) {
        t.playing = false;
        if (t.autoKill) KillIndex(index, true);
    }
}

bool TweenManager::RunCallbacks(Data& t, CallbackKind kind, const Guard* g) {
    auto& fns = t.extras->callbacks[kind];
    for (size_t i = 0; i < fns.size(); ++i) {
        if (!fns[i]) continue;  // running further up the stack
        // Moved out while it runs, so a callback that replaces its own list stays
        // alive; put back unless the list was replaced (only this slot is empty then).
        std::function<void()> fn = std::move(fns[i]);
        fns[i] = nullptr;
        SafeInvoke("tween callback", t.Target(), fn);
        if (i < fns.size() && !fns[i]) fns[i] = std::move(fn);
        if (g && !Alive(*g)) return false;
    }
    return true;
}

bool TweenManager::StartOnce(Data& t, bool fireOwn, const Guard& g) {
    if (t.started) return true;
    StartValues(t);
    t.started = true;
    return !fireOwn || FireCallbacks(t, kOnStart, &g);
}

bool TweenManager::MoveTweener(Data& t, int loop, float pos, bool toEnd, Fire fire, const Guard& g, bool isRoot) {
    if (t.started && t.callbackKinds == 0) {  // nothing to call back: just the value
        t.loop = loop;
        t.position = pos;
        t.complete = toEnd;
        ApplyValue(t, loop, pos);
        return true;
    }
    const bool fireOwn = fire == Fire::All || (fire == Fire::RootOnly && isRoot);
    const bool wasComplete = t.complete;
    const bool forward = !t.started || NotBefore(loop, pos, toEnd, t.loop, t.position, wasComplete);
    if (!StartOnce(t, fireOwn, g)) return false;
    const int loops = LoopCount(t);
    const int doneBefore = wasComplete ? loops : t.loop;
    t.loop = loop;
    t.position = pos;
    t.complete = toEnd;
    ApplyValue(t, loop, pos);
    if (fireOwn && !FireCallbacks(t, kOnUpdate, &g)) return false;
    if (forward && fireOwn) {
        const int doneNow = toEnd ? loops : loop;
        for (int k = doneBefore; k < doneNow; ++k)
            if (!FireCallbacks(t, kOnStepComplete, &g)) return false;
        if (toEnd && !wasComplete && !FireCallbacks(t, kOnComplete, &g)) return false;
    }
    return true;
}

bool TweenManager::MoveSequence(Data& t, int loop, float pos, bool toEnd, Fire fire, const Guard& g, bool isRoot) {
    const bool fireOwn = fire == Fire::All || (fire == Fire::RootOnly && isRoot);
    const bool wasComplete = t.complete;
    const bool forward = !t.started || NotBefore(loop, pos, toEnd, t.loop, t.position, wasComplete);
    if (!StartOnce(t, fireOwn, g)) return false;

    const auto easedTime = [this, &t](int l, float p) {
        return t.duration * EasedProgress(t, RawProgress(t, l, p));
    };
    if (forward) {
        while (true) {
            const bool last = t.loop >= loop;
            const float endPos = last ? pos : t.duration;
            if (last) t.complete = toEnd;  // a zero-length last loop shows its end
            if (!MoveChildren(t, easedTime(t.loop, endPos), fire, g, false)) return false;
            t.position = endPos;
            if (last) break;
            if (fireOwn && !FireCallbacks(t, kOnStepComplete, &g)) return false;
            ++t.loop;
            t.position = 0;
            BeginSequenceLoop(t, g);
            if (!Alive(g)) return false;
        }
        if (fireOwn && !FireCallbacks(t, kOnUpdate, &g)) return false;
        if (toEnd && !wasComplete && fireOwn) {
            if (!FireCallbacks(t, kOnStepComplete, &g)) return false;
            if (!FireCallbacks(t, kOnComplete, &g)) return false;
        }
        return true;
    }

    // Backwards (a parent sequence rewinding this one): no callbacks but updates.
    t.complete = false;
    if (loop != t.loop) {
        if (!MoveChildren(t, -1.0f, Fire::None, g, true)) return false;
        t.timeline.position = 0;
    }
    t.loop = loop;
    t.position = pos;
    if (!MoveChildren(t, easedTime(loop, pos), Fire::None, g, false)) return false;
    t.atLoopStart = pos <= 0 && !(t.loopType == LoopType::Yoyo && loop % 2 == 1);
    if (fireOwn && !FireCallbacks(t, kOnUpdate, &g)) return false;
    return true;
}

void TweenManager::BeginSequenceLoop(Data& seq, const Guard& g) {
    switch (seq.loopType) {
        case LoopType::Yoyo:
            break;  // the next loop plays the timeline back from where this one ended
        case LoopType::Incremental:
            ResetChildrenForIncrement(seq);
            seq.timeline.position = 0;
            seq.atLoopStart = true;
            break;
        case LoopType::Restart:
        default:
            MoveChildren(seq, -1.0f, Fire::None, g, true);
            seq.timeline.position = 0;
            seq.atLoopStart = true;
            break;
    }
}

void TweenManager::ResetForIncrement(Data& t) {
    if (!t.started) return;
    if (t.kind == Kind::Tweener) t.values.incrementOffset += NetChanges(t);
    else ResetChildrenForIncrement(t);
    // Back to its start without showing it: the next move shows the next loop.
    t.loop = 0;
    t.position = 0;
    t.complete = false;
    if (t.kind == Kind::Sequence) t.timeline.position = 0;
    t.atLoopStart = true;
}

void TweenManager::ResetChildrenForIncrement(Data& seq) {
    for (SequenceItem& item : seq.Items()) {
        if (item.isCallback) continue;
        Data& c = Slot(item.index);
        ResetForIncrement(c);
        item.at = WhereIs(c);
    }
}

void TweenManager::ClearIncrements(Data& t) {
    if (t.kind == Kind::Tweener) t.values.incrementOffset = 0;
    for (const SequenceItem& item : t.Items())
        if (!item.isCallback) ClearIncrements(Slot(item.index));
}

bool TweenManager::MoveChildren(Data& seq, float to, Fire fire, const Guard& g, bool force) {
    const float from = seq.timeline.position;
    const std::span<SequenceItem> items = seq.Items();  // fixed once the sequence runs
    const Fire childFire = fire == Fire::All ? Fire::All : Fire::None;
    const bool fireInserted = fire == Fire::All;
    if (!force && (to > from || (to == from && seq.atLoopStart))) {
        const bool inclusive = seq.atLoopStart;
        seq.atLoopStart = false;
        seq.timeline.position = to;
        for (SequenceItem& item : items) {
            if (item.start > to) break;
            // Done and left at its end: not worth a call.
            if (item.at == ChildAt::End && to - item.start >= item.full) continue;
            if (item.isCallback) {
                if (fireInserted && (inclusive ? item.start >= from : item.start > from)) {
                    SafeInvoke("sequence callback", seq.Target(), seq.extras->sequenceCallbacks[item.index]);
                    if (!Alive(g)) return false;
                }
            } else if (!MoveChild(item, to, childFire, g, false)) {
                return false;
            }
        }
    } else if (force || to < from) {
        seq.timeline.position = to;
        for (size_t i = items.size(); i-- > 0;) {
            SequenceItem& item = items[i];
            if (item.isCallback) {
                if (fireInserted && item.start >= to && item.start < from) {
                    SafeInvoke("sequence callback", seq.Target(), seq.extras->sequenceCallbacks[item.index]);
                    if (!Alive(g)) return false;
                }
            } else if (!MoveChild(item, to, childFire, g, force)) {
                return false;
            }
        }
    }
    return true;
}

bool TweenManager::MoveChild(SequenceItem& item, float sequenceTime, Fire fire, const Guard& g, bool force) {
    const float local = sequenceTime - item.start;
    // Before its place or past its end, a child left there has nothing to do.
    if (local < 0 ? item.at == ChildAt::Unstarted || (!force && item.at == ChildAt::Start)
                  : local >= item.full && !force && item.at == ChildAt::End)
        return true;
    Data& c = Slot(item.index);
    // Most frames of most children: a running tween or sequence part-way
    // through its one loop with nothing to call back, so only its value or
    // its own children move. The timeline is written only when it changes,
    // so a sequence's last cache line stays clean.
    const ChildAt running = local == 0 ? ChildAt::Start : ChildAt::Unknown;
    if (!force && local >= 0 && local < c.duration && c.loops == 1 && c.started && c.callbackKinds == 0) {
        if (c.kind == Kind::Tweener) {
            if (c.complete || c.loop != 0 || c.position != local) {
                c.loop = 0;
                c.position = local;
                c.complete = false;
                ApplyValue(c, 0, local);
            }
            if (item.at != running) item.at = running;
            return true;
        }
        // Forward only: a sequence moved back rewinds by rules of its own.
        if (!c.complete && c.loop == 0 && local >= c.position) {
            if (c.position != local) {
                item.at = ChildAt::Unknown;  // until the move below has run whole
                if (!MoveChildren(c, c.duration * EasedProgress(c, RawProgress(c, 0, local)), fire, g, false))
                    return false;
                c.position = local;
            }
            if (item.at != running) item.at = running;
            return true;
        }
    }
    int loop = 0;
    float pos = 0;
    bool toEnd = false;
    if (local < 0) {
        if (!c.started) {  // not reached yet: nothing to put back
            item.at = ChildAt::Unstarted;
            return true;
        }
    } else if (local >= item.full) {
        loop = LoopCount(c) - 1;
        pos = c.duration;
        toEnd = true;
    } else {
        pos = local;
        Split(c, loop, pos, toEnd);
    }
    if (c.started && !force && c.complete == toEnd && (toEnd || (c.loop == loop && c.position == pos))) {
        item.at = WhereIs(c);
        return true;
    }
    item.at = ChildAt::Unknown;  // until the move below has run whole
    if (!MoveTo(c, loop, pos, toEnd, fire, g, false)) return false;
    // Slots are not freed and timelines not changed during a step, so the item is still this child's.
    item.at = WhereIs(c);
    return true;
}

}  // namespace engine
