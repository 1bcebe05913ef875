/*
 * Hands out, recycles and controls the pool's slots and builds sequence timelines in them.
 * Creating a tween takes a slot off the free list and returns a handle of index, generation and
 * serial, which later calls turn back into a slot or into null once it is stale. Killing has two
 * stages: the whole tree is marked at once, but its slots are freed only after the outermost Busy
 * scope ends, so callbacks may kill or create tweens midway. Entries of _active outlive their
 * tween's time at the top level, so walks over the list test Listed.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/tween/TweenProgress.h"

namespace engine {

using namespace tween_detail;

namespace {

// Each manager takes its own number and stamps it on its handles, so a handle left from an earlier
// engine's manager doesn't resolve in this one.
std::atomic<std::uint32_t> g_nextSerial{1};

// Where an item starting at `start` goes: after every item that starts no later.
size_t InsertPosition(const TweenData& s, float start) {
    const auto items = s.Items();
    // With starts 0, 1, 1, 2, a new item at 1 goes to index 3, so items sharing a start stay in
    // the order they were added.
    const auto at = std::upper_bound(items.begin(), items.end(), start,
                                     [](float x, const SequenceItem& i) { return x < i.start; });
    return static_cast<size_t>(at - items.begin());
}

constexpr size_t kDefaultTweens = 200;
constexpr size_t kDefaultSequences = 50;

}  // namespace

// Asks for 250 slots, which whole chunks of 128 round up to 256.
TweenManager::TweenManager(Engine&) : _serial(g_nextSerial.fetch_add(1)) {
    Reserve(kDefaultTweens + kDefaultSequences);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("tweens need a running engine");
    return engine->Module<TweenManager>();
}

TweenManager* TweenManager::Owning(const TweenId& id) {
    Engine* engine = Engine::Current();
    if (!engine || id.index == kNone) return nullptr;
    // Looks the module up without making it: a handle can't belong to a manager that doesn't exist
    // yet.
    TweenManager* manager = engine->FindModule<TweenManager>();
    return (manager && manager->_serial == id.owner) ? manager : nullptr;
}

// ---- pool ---------------------------------------------------------------------------

void TweenManager::Reserve(size_t slots) {
    if (capacity() >= slots) return;
    if (slots > kMaxSlots) throw std::length_error("more tweens at once than the pool can index");
    const auto first = static_cast<std::uint32_t>(capacity());
    while (capacity() < slots) {
        // Slots sit in separately allocated chunks, so growing the pool never moves them, and a
        // Data reference held across a callback stays valid when the callback creates tweens.
        _chunks.push_back(std::make_unique<Data[]>(kChunkSize));
        _extras.push_back(std::make_unique<TweenExtras[]>(kChunkSize));
        for (std::uint32_t i = 0; i < kChunkSize; ++i) _chunks.back()[i].extras = &_extras.back()[i];
    }
    const auto last = static_cast<std::uint32_t>(capacity());
    // New slots go under the free ones, lowest index handed out first.
    std::vector<std::uint32_t> free;
    free.reserve(capacity());
    // Allocate pops from the back, so indices are pushed in descending order: for the first 256
    // slots, 255 goes in first and 0 comes out first. The older free slots are appended after
    // these and are used up before them.
    for (std::uint32_t i = last; i-- > first;) free.push_back(i);
    free.insert(free.end(), _free.begin(), _free.end());
    _free = std::move(free);
    _active.reserve(capacity());
    _killed.reserve(capacity());
}

void TweenManager::Grow() {
    const size_t before = capacity();
    Reserve(before * 2);  // doubling keeps a burst of tweens from growing it chunk by chunk
    Log::Warning("More than " + std::to_string(before) + " tweens and sequences at once: room grown to " +
                 std::to_string(capacity()) + " (Tween::SetCapacity reserves more up front)");
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    Reserve(static_cast<size_t>(std::max(0, tweens)) + static_cast<size_t>(std::max(0, sequences)));
}

std::uint32_t TweenManager::Allocate(Kind kind) {
    // Insert makes entries stale without opening a Busy scope, so this is also where a run of
    // sequence building gets its list trimmed.
    if (_busy == 0) Compact();
    if (_free.empty()) Grow();
    const std::uint32_t index = _free.back();
    _free.pop_back();
    Data& t = Slot(index);

    // Back to defaults, keeping the generation, the extras and the room the lists grew.
    const std::uint32_t generation = t.generation;
    TweenExtras* extras = t.extras;
    t = Data{};
    t.generation = generation;
    t.extras = extras;
    // The lists are moved out before the extras are overwritten and cleared afterwards, because
    // clear keeps a vector's capacity where assigning fresh extras would drop it.
    auto callbacks = std::move(extras->callbacks);
    auto sequenceCallbacks = std::move(extras->sequenceCallbacks);
    auto waypoints = std::move(extras->waypoints);
    auto items = std::move(extras->items);
    *extras = TweenExtras{};
    for (auto& fns : callbacks) fns.clear();
    sequenceCallbacks.clear();
    waypoints.clear();
    items.clear();
    extras->callbacks = std::move(callbacks);
    extras->sequenceCallbacks = std::move(sequenceCallbacks);
    extras->waypoints = std::move(waypoints);
    extras->items = std::move(items);

    t.state = SlotState::Root;
    t.kind = kind;
    // The reset left the union holding tweener values; this switches it to an empty timeline,
    // which Items() relies on from now on.
    if (kind == Kind::Sequence) t.timeline = SequenceTimeline{};
    t.autoKill = defaultAutoKill;
    // A sequence starts out linear, so its timeline runs at an even pace and only the children's
    // own eases shape the motion.
    t.ease = kind == Kind::Sequence ? Ease::Linear : (defaultEase == Ease::Unset ? Ease::OutQuad : defaultEase);
    _active.push_back({index, t.generation});
    return index;
}

// Frees a killed tree from the leaves up. The timeline is still readable here because Allocate
// resets a slot only when it is next used.
void TweenManager::FreeTree(std::uint32_t index) {
    Data& t = Slot(index);
    for (const SequenceItem& item : t.Items())
        if (!item.isCallback) FreeTree(item.index);
    // Let go of captures and the target now rather than at reuse.
    for (auto& fns : t.extras->callbacks) fns.clear();
    t.extras->sequenceCallbacks.clear();
    t.extras->accessor = std::monostate{};
    t.SetTarget(nullptr);
    t.state = SlotState::Free;
    _free.push_back(index);
}

// Inside a Busy scope nothing is freed or erased, so loops that walk _active by index don't have
// entries shifted beneath them.
void TweenManager::Compact() {
    if (_busy > 0) return;
    for (std::uint32_t index : _killed) FreeTree(index);
    _killed.clear();
    // Entries that left the top level are skipped until they are a quarter of
    // the list, so dropping them costs O(1) a removal, not a pass each.
    if (_stale > 0 && _stale * 4 >= _active.size()) {
        std::erase_if(_active, [this](const ActiveEntry& e) { return !Listed(e); });
        _stale = 0;
    }
}

void TweenManager::MarkKilled(std::uint32_t index) {
    Data& t = Slot(index);
    for (const SequenceItem& item : t.Items())
        if (!item.isCallback) MarkKilled(item.index);
    t.state = SlotState::Killed;
    // The new generation makes handles, _active entries and guards of this slot fail their checks,
    // even after the slot is reused.
    ++t.generation;
}

void TweenManager::FireKillCallbacks(std::uint32_t index) {
    Data& t = Slot(index);
    // Nested tweens hear of it first, their sequence last.
    for (const SequenceItem& item : t.Items())
        if (!item.isCallback) FireKillCallbacks(item.index);
    // There is no guard to pass: the tree is already marked killed, so a guard on it would stop
    // the callbacks at once.
    FireCallbacks(t, kOnKill, nullptr);
}

void TweenManager::KillIndex(std::uint32_t index, bool withCallbacks) {
    Data& root = Slot(index);
    // Makes a second kill harmless, such as one from the tween's own OnKill, and leaves nested
    // tweens to their sequence.
    if (root.state != SlotState::Root) return;
    // Keeps the tree's slots and callbacks in place until OnKill has returned.
    Busy busy(*this);
    _killed.push_back(index);
    ++_stale;
    MarkKilled(index);  // handles read as inactive from here, also inside OnKill
    if (withCallbacks) FireKillCallbacks(index);
}

bool TweenManager::HasDeadTarget(std::uint32_t root) {
    const Data& t = Slot(root);
    // A tweener animates its own target only.
    if (t.kind == Kind::Tweener) return t.values.target.token && !t.values.target.token->alive;
    // The answer is gathered once and kept until Insert or SetTarget resets it to Unknown.
    if (t.watched == Watched::Unknown) GatherTargets(root);
    if (t.watched == Watched::TooMany) return TreeHasDeadTarget(root);
    return t.timeline.watched && !t.timeline.watched->alive;
}

void TweenManager::GatherTargets(std::uint32_t root) {
    Data& r = Slot(root);
    const LifeToken* found = nullptr;
    // Walks the tree and gives up at the second distinct token. Targets A, none, A end as Listed
    // with A; A, B end as TooMany. The lambda is passed to itself so it can recurse.
    const auto gather = [this, &found](const auto& self, std::uint32_t index) -> bool {
        const Data& t = Slot(index);
        if (const LifeToken* token = t.TargetToken(); token && token != found) {
            if (found) return false;
            found = token;
        }
        for (const SequenceItem& item : t.Items())
            if (!item.isCallback && !self(self, item.index)) return false;
        return true;
    };
    r.watched = gather(gather, root) ? Watched::Listed : Watched::TooMany;
    // Null when nothing in the tree has a target. After TooMany it holds the first token found,
    // which HasDeadTarget doesn't read.
    r.timeline.watched = found;
}

bool TweenManager::TreeHasDeadTarget(std::uint32_t index) const {
    const Data& t = Slot(index);
    if (const LifeToken* token = t.TargetToken(); token && !token->alive) return true;
    for (const SequenceItem& item : t.Items())
        if (!item.isCallback && TreeHasDeadTarget(item.index)) return true;
    return false;
}

TweenManager::Data* TweenManager::Resolve(const TweenId& id) {
    // The index is checked against the pool before the slot is read.
    if (id.owner != _serial || id.index >= capacity()) return nullptr;
    Data& t = Slot(id.index);
    if (t.generation != id.generation) return nullptr;
    return (t.state == SlotState::Root || t.state == SlotState::Nested) ? &t : nullptr;
}

const TweenManager::Data* TweenManager::Resolve(const TweenId& id) const {
    return const_cast<TweenManager*>(this)->Resolve(id);
}

// Play, Pause, Restart, Complete and Kill go through here, so they do nothing on a nested tween's
// handle.
TweenManager::Data* TweenManager::ResolveRoot(const TweenId& id) {
    Data* t = Resolve(id);
    return (t && t->state == SlotState::Root) ? t : nullptr;
}

TweenId TweenManager::NewTweener(Property property, Motion motion, Object* target, float duration) {
    const std::uint32_t index = Allocate(Kind::Tweener);
    Data& t = Slot(index);
    t.property = property;
    t.motion = motion;
    t.SetTarget(target);
    // NaN, infinite and negative durations become 0, which keeps them out of the timeline sums in
    // Insert.
    t.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    return {index, t.generation, _serial};
}

TweenId TweenManager::NewSequence() {
    const std::uint32_t index = Allocate(Kind::Sequence);
    return {index, Slot(index).generation, _serial};
}

// ---- control --------------------------------------------------------------------------

void TweenManager::Play(const TweenId& id) {
    // A completed tween isn't resumed; Restart is what clears its end state.
    if (Data* t = ResolveRoot(id); t && !t->complete) t->playing = true;
}

void TweenManager::Pause(const TweenId& id) {
    if (Data* t = ResolveRoot(id)) t->playing = false;
}

// The caller must have resolved the id to a root and hold a Busy scope, since the slot may be
// killed here while the caller still has a pointer to it.
std::optional<TweenManager::Guard> TweenManager::BeginControl(const TweenId& id) {
    if (HasDeadTarget(id.index)) {
        KillIndex(id.index, false);
        return std::nullopt;
    }
    // Bumped before the guard is taken: a step holding version 3 finds 4 and stops, while the new
    // guard carries 4 and stays valid.
    ++Slot(id.index).version;  // a step of this tween in progress stops here
    return GuardOf(id.index);
}

void TweenManager::Restart(const TweenId& id, bool includeDelay) {
    Data* t = ResolveRoot(id);
    if (!t) return;
    Busy busy(*this);
    const auto g = BeginControl(id);
    if (!g) return;
    if (t->started) {
        ClearIncrements(*t);
        if (t->kind == Kind::Sequence) {
            // Time -1 lies before the timeline's beginning, so even an item that starts at 0 is
            // still ahead. No callbacks are requested for the way back.
            MoveChildren(*t, -1.0f, Fire::None, *g, true);
            t->timeline.position = 0;
            t->atLoopStart = true;
            t->loop = 0;
            t->position = 0;
            t->complete = false;
        } else {
            MoveTo(*t, 0, 0, false, Fire::None, *g, true);
        }
    }
    // If the tween was killed or controlled again while it was moved, the newer call's settings
    // are left alone.
    if (Alive(*g)) {
        // Without the delay, it is marked as already waited out.
        t->elapsedDelay = includeDelay ? 0 : t->delay;
        t->playing = true;
    }
}

void TweenManager::Complete(const TweenId& id, bool withCallbacks) {
    Data* t = ResolveRoot(id);
    if (!t || t->loops < 0 || t->complete) return;  // a tween that loops forever has no end to jump to
    Busy busy(*this);
    const auto g = BeginControl(id);
    if (!g) return;
    t->elapsedDelay = t->delay;
    t->locked = true;
    // Loops count from 0, so three loops of 2 seconds end at loop 2, position 2.
    if (MoveTo(*t, LoopCount(*t) - 1, t->duration, true, withCallbacks ? Fire::All : Fire::RootOnly, *g, true)) {
        t->playing = false;
        // OnKill is requested here even when withCallbacks is false.
        if (t->autoKill) KillIndex(id.index, true);
    }
}

void TweenManager::Kill(const TweenId& id, bool complete) {
    if (complete) Complete(id, false);
    // Still resolves if Complete didn't kill it: autoKill is off, it loops forever or it was
    // complete already. Otherwise the handle is stale by now and OnKill isn't run twice.
    if (ResolveRoot(id)) KillIndex(id.index, true);
}

void TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return;
    Busy busy(*this);
    // The count is fixed first, so tweens that callbacks create during the walk are spared.
    // Entries are copied because such a creation may reallocate the list.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        const ActiveEntry e = _active[i];
        if (Listed(e) && Slot(e.index).Target() == target) Kill({e.index, e.generation, _serial}, complete);
    }
}

void TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        const ActiveEntry e = _active[i];
        if (Listed(e)) Kill({e.index, e.generation, _serial}, complete);
    }
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (const ActiveEntry& e : _active) {
        const Data& t = Slot(e.index);
        // A tween waiting out its delay counts, a paused one doesn't. A sequence is matched by its
        // own target, not by those of its nested tweens.
        if (Listed(e) && t.playing && !t.complete && t.Target() == target) return true;
    }
    return false;
}

void TweenManager::SetTarget(const TweenId& id, Object* target) {
    Data* t = Resolve(id);
    if (!t) return;
    // Relies on the order of Property: Position and everything after it write to a transform.
    if (t->kind == Kind::Tweener && t->property >= Property::Position) {
        if (target != t->Target()) Log::Warning("A transform tween keeps its transform as its target");
        return;
    }
    t->SetTarget(target);
    // The cached token belongs to the extras of some slot in the tree and may just have been
    // released, so the root has to gather again.
    std::uint32_t root = id.index;
    while (Slot(root).parent != kNone) root = Slot(root).parent;
    Slot(root).watched = Watched::Unknown;
}

// ---- sequences ----------------------------------------------------------------------

TweenManager::Data* TweenManager::BuildableSequence(const TweenId& id, const char* operation) {
    Data* s = Resolve(id);
    if (!s || s->kind != Kind::Sequence) return nullptr;
    if (s->state != SlotState::Root || s->locked) {
        Log::Warning(std::string("Sequence ") + operation + " ignored: the sequence has already run or is nested");
        return nullptr;
    }
    return s;
}

void TweenManager::Insert(const TweenId& sequence, float time, const TweenId& child, bool join) {
    Data* s = BuildableSequence(sequence, join ? "join" : "insert");
    if (!s) return;
    Data* c = Resolve(child);
    // As both must be roots, a sequence can't end up inside itself, directly or through another.
    if (!c || c == s || c->state != SlotState::Root || c->locked) {
        Log::Warning("A tween joins a sequence once, before it has run; this one was ignored");
        return;
    }
    if (join) time = s->extras->lastInsert;
    if (!std::isfinite(time) || time < 0) time = 0;
    // From here Listed rejects the child's _active entry, which the _stale count below accounts
    // for.
    c->state = SlotState::Nested;
    c->parent = sequence.index;
    // Inside a sequence, a tween's delay is its place on the timeline and it cannot loop forever.
    if (c->loops < 0) c->loops = 1;
    // Inserted at 2 with delay 0.5, duration 1 and 2 loops, the child starts at 2.5, has length 2
    // and stretches the sequence to at least 4.5. The delay is then zeroed so it isn't waited for
    // twice.
    const float start = time + c->delay;
    c->delay = 0;
    c->elapsedDelay = 0;
    SequenceItem item{};
    item.start = start;
    item.full = c->duration * static_cast<float>(LoopCount(*c));
    item.index = child.index;
    s->InsertItem(InsertPosition(*s, start), item);
    s->duration = std::max(s->duration, start + item.full);
    // Kept without the delay, so a tween joined next lines up with 2 in that example, not with
    // 2.5.
    s->extras->lastInsert = time;
    s->watched = Watched::Unknown;
    ++_stale;  // the nested tween leaves the top level
}

void TweenManager::Append(const TweenId& sequence, const TweenId& child) {
    if (Data* s = Resolve(sequence); s && s->kind == Kind::Sequence) Insert(sequence, s->duration, child, false);
}

void TweenManager::AppendInterval(const TweenId& sequence, float seconds) {
    // Only the length grows; the gap shows once something is appended after it.
    if (Data* s = BuildableSequence(sequence, "interval"); s && seconds > 0) s->duration += seconds;
}

void TweenManager::PrependInterval(const TweenId& sequence, float seconds) {
    Data* s = BuildableSequence(sequence, "interval");
    // Written as a negation so that NaN is refused too.
    if (!s || !(seconds > 0)) return;
    // Equal shifts keep the items sorted, and lastInsert moves along so a later join still meets
    // its partner.
    for (SequenceItem& item : s->Items()) item.start += seconds;
    s->duration += seconds;
    s->extras->lastInsert += seconds;
}

void TweenManager::InsertCallback(const TweenId& sequence, float time, std::function<void()> callback) {
    Data* s = BuildableSequence(sequence, "callback");
    if (!s || !callback) return;
    if (!std::isfinite(time) || time < 0) time = 0;
    SequenceItem item{};
    item.start = time;
    // The callback's place is the list's size before it is pushed.
    item.index = static_cast<std::uint32_t>(s->extras->sequenceCallbacks.size());
    item.isCallback = true;
    s->extras->sequenceCallbacks.push_back(std::move(callback));
    s->InsertItem(InsertPosition(*s, time), item);
    // lastInsert is left as it is, so a join after a callback still lines up with the last tween.
    s->duration = std::max(s->duration, time);
}

void TweenManager::AppendCallback(const TweenId& sequence, std::function<void()> callback) {
    if (Data* s = Resolve(sequence); s && s->kind == Kind::Sequence)
        InsertCallback(sequence, s->duration, std::move(callback));
}

}  // namespace engine
