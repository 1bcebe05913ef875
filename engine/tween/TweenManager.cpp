#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "engine/core/SafeInvoke.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace engine {

using namespace tween_detail;

namespace {

std::atomic<std::uint32_t> g_nextSerial{1};

constexpr size_t kDefaultTweens = 200;
constexpr size_t kDefaultSequences = 50;

// Loops counted for completion: forever counts as one where a count is needed.
int LoopCount(const TweenManager::Data& t) { return t.loops < 0 ? 1 : std::max(1, t.loops); }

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

glm::vec4 MaskOf(std::uint8_t mask) {
    return {mask & 1 ? 1.f : 0.f, mask & 2 ? 1.f : 0.f, mask & 4 ? 1.f : 0.f, mask & 8 ? 1.f : 0.f};
}

glm::vec4 FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

// How many whole changes a nested tween moves its value over its whole run.
float NetChanges(const TweenManager::Data& t) {
    const int n = LoopCount(t);
    switch (t.loopType) {
        case LoopType::Yoyo: return static_cast<float>(n % 2);
        case LoopType::Incremental: return static_cast<float>(n);
        case LoopType::Restart:
        default: return 1.0f;
    }
}

// Splits time into a loop and a time inside it; toEnd once the last loop is done.
void Split(const TweenManager::Data& t, int& loop, float& pos, bool& toEnd) {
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

// Orders tween states along the timeline; the finished state comes last.
bool NotBefore(int loopA, float posA, bool endA, int loopB, float posB, bool endB) {
    if (endA) return true;
    if (endB) return false;
    return loopA > loopB || (loopA == loopB && posA >= posB);
}

Transform* TargetTransform(const TweenManager::Data& t) { return static_cast<Transform*>(t.target.get()); }

glm::vec3 TransformVector(const Transform& tr, Property p) {
    if (p == Property::Position) return tr.position();
    return p == Property::LocalPosition ? tr.localPosition() : tr.localScale();
}

void SetTransformVector(Transform& tr, Property p, const glm::vec3& v) {
    if (p == Property::Position) tr.SetPosition(v);
    else if (p == Property::LocalPosition) tr.SetLocalPosition(v);
    else tr.SetLocalScale(v);
}

bool IsTransformProperty(Property p) { return p >= Property::Position; }
bool IsRotationProperty(Property p) { return p == Property::Rotation || p == Property::LocalRotation; }

// A random unit vector using only the axes where `strength` is not zero.
glm::vec3 RandomDirection(const glm::vec3& strength) {
    const bool use[3] = {strength.x != 0, strength.y != 0, strength.z != 0};
    for (int attempt = 0; attempt < 32; ++attempt) {
        glm::vec3 v(0);
        for (int i = 0; i < 3; ++i)
            if (use[i]) v[i] = Random::Range(-1.0f, 1.0f);
        const float len2 = glm::dot(v, v);
        if (len2 > 1e-4f && len2 <= 1.0f) return v / std::sqrt(len2);
    }
    for (int i = 0; i < 3; ++i)
        if (use[i]) {
            glm::vec3 v(0);
            v[i] = 1;
            return v;
        }
    return glm::vec3(1, 0, 0);
}

}  // namespace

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
    TweenManager* manager = engine->FindModule<TweenManager>();
    return (manager && manager->_serial == id.owner) ? manager : nullptr;
}

// ---- pool ---------------------------------------------------------------------------

void TweenManager::Reserve(size_t slots) {
    while (capacity() < slots) {
        const auto base = static_cast<std::uint32_t>(capacity());
        _chunks.push_back(std::make_unique<Data[]>(kChunkSize));
        _free.reserve(capacity());
        // Lowest index handed out first.
        for (std::uint32_t i = kChunkSize; i-- > 0;) _free.push_back(base + i);
    }
    _active.reserve(capacity());
    _killed.reserve(capacity());
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    Reserve(static_cast<size_t>(std::max(0, tweens)) + static_cast<size_t>(std::max(0, sequences)));
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (std::uint32_t index : _active)
        if (Slot(index).state == SlotState::Root) ++n;
    return n;
}

std::uint32_t TweenManager::Allocate(Kind kind) {
    if (_busy == 0) Compact();
    if (_free.empty()) Reserve(capacity() + kChunkSize);
    const std::uint32_t index = _free.back();
    _free.pop_back();
    Data& t = Slot(index);

    // Back to defaults, keeping the generation and the room the lists grew.
    auto callbacks = std::move(t.callbacks);
    auto items = std::move(t.items);
    auto sequenceCallbacks = std::move(t.sequenceCallbacks);
    auto waypoints = std::move(t.waypoints);
    const std::uint32_t generation = t.generation;
    t = Data{};
    for (auto& fns : callbacks) fns.clear();
    items.clear();
    sequenceCallbacks.clear();
    waypoints.clear();
    t.callbacks = std::move(callbacks);
    t.items = std::move(items);
    t.sequenceCallbacks = std::move(sequenceCallbacks);
    t.waypoints = std::move(waypoints);
    t.generation = generation;

    t.state = SlotState::Root;
    t.kind = kind;
    t.autoKill = defaultAutoKill;
    t.ease = kind == Kind::Sequence ? Ease::Linear : (defaultEase == Ease::Unset ? Ease::OutQuad : defaultEase);
    _active.push_back(index);
    return index;
}

void TweenManager::FreeTree(std::uint32_t index) {
    Data& t = Slot(index);
    for (const SequenceItem& item : t.items)
        if (item.child != kNone) FreeTree(item.child);
    // Let go of captures and the target now rather than at reuse.
    for (auto& fns : t.callbacks) fns.clear();
    t.sequenceCallbacks.clear();
    t.accessor = std::monostate{};
    t.target.Reset();
    t.state = SlotState::Free;
    _free.push_back(index);
}

void TweenManager::Compact() {
    if (_busy > 0 || !_dirty) return;
    _dirty = false;
    std::erase_if(_active, [this](std::uint32_t index) { return Slot(index).state != SlotState::Root; });
    for (std::uint32_t index : _killed) FreeTree(index);
    _killed.clear();
}

void TweenManager::MarkKilled(std::uint32_t index) {
    Data& t = Slot(index);
    for (const SequenceItem& item : t.items)
        if (item.child != kNone) MarkKilled(item.child);
    t.state = SlotState::Killed;
    ++t.generation;
}

void TweenManager::FireKillCallbacks(std::uint32_t index) {
    Data& t = Slot(index);
    // Nested tweens hear of it first, their sequence last.
    for (const SequenceItem& item : t.items)
        if (item.child != kNone) FireKillCallbacks(item.child);
    FireCallbacks(t, kOnKill, nullptr);
}

void TweenManager::KillIndex(std::uint32_t index, bool withCallbacks) {
    Data& root = Slot(index);
    if (root.state != SlotState::Root) return;
    Busy busy(*this);
    _killed.push_back(index);
    _dirty = true;
    MarkKilled(index);  // handles read as inactive from here, also inside OnKill
    if (withCallbacks) FireKillCallbacks(index);
}

bool TweenManager::HasDeadTarget(std::uint32_t index) const {
    const Data& t = Slot(index);
    if (t.target.token() && !t.target.token()->alive) return true;
    for (const SequenceItem& item : t.items)
        if (item.child != kNone && HasDeadTarget(item.child)) return true;
    return false;
}

TweenManager::Data* TweenManager::Resolve(const TweenId& id) {
    if (id.owner != _serial || id.index >= capacity()) return nullptr;
    Data& t = Slot(id.index);
    if (t.generation != id.generation) return nullptr;
    return (t.state == SlotState::Root || t.state == SlotState::Nested) ? &t : nullptr;
}

const TweenManager::Data* TweenManager::Resolve(const TweenId& id) const {
    return const_cast<TweenManager*>(this)->Resolve(id);
}

TweenManager::Data* TweenManager::ResolveRoot(const TweenId& id) {
    Data* t = Resolve(id);
    return (t && t->state == SlotState::Root) ? t : nullptr;
}

TweenId TweenManager::NewTweener(Property property, Motion motion, Object* target, float duration) {
    const std::uint32_t index = Allocate(Kind::Tweener);
    Data& t = Slot(index);
    t.property = property;
    t.motion = motion;
    t.target.Reset(target);
    t.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    return {index, t.generation, _serial};
}

TweenId TweenManager::NewSequence() {
    const std::uint32_t index = Allocate(Kind::Sequence);
    return {index, Slot(index).generation, _serial};
}

TweenManager::Guard TweenManager::GuardOf(std::uint32_t root) const {
    const Data& t = Slot(root);
    return {root, t.generation, t.version};
}

bool TweenManager::Alive(const Guard& g) const {
    const Data& t = Slot(g.root);
    return t.generation == g.generation && t.version == g.version && t.state == SlotState::Root;
}

// ---- control --------------------------------------------------------------------------

void TweenManager::Play(const TweenId& id) {
    if (Data* t = ResolveRoot(id); t && !t->complete) t->playing = true;
}

void TweenManager::Pause(const TweenId& id) {
    if (Data* t = ResolveRoot(id)) t->playing = false;
}

std::optional<TweenManager::Guard> TweenManager::BeginControl(const TweenId& id) {
    if (HasDeadTarget(id.index)) {
        KillIndex(id.index, false);
        return std::nullopt;
    }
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
            MoveChildren(*t, -1.0f, Fire::None, *g, true);
            t->sequencePosition = 0;
            t->atLoopStart = true;
            t->loop = 0;
            t->position = 0;
            t->complete = false;
        } else {
            MoveTo(*t, 0, 0, false, Fire::None, *g, true);
        }
    }
    if (Alive(*g)) {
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
    if (MoveTo(*t, LoopCount(*t) - 1, t->duration, true, withCallbacks ? Fire::All : Fire::RootOnly, *g, true)) {
        t->playing = false;
        if (t->autoKill) KillIndex(id.index, true);
    }
}

void TweenManager::Kill(const TweenId& id, bool complete) {
    if (complete) Complete(id, false);
    if (ResolveRoot(id)) KillIndex(id.index, true);
}

void TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return;
    Busy busy(*this);
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const Data& t = Slot(index);
        if (t.state == SlotState::Root && t.target.get() == target) Kill({index, t.generation, _serial}, complete);
    }
}

void TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const Data& t = Slot(index);
        if (t.state == SlotState::Root) Kill({index, t.generation, _serial}, complete);
    }
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (std::uint32_t index : _active) {
        const Data& t = Slot(index);
        if (t.state == SlotState::Root && t.playing && !t.complete && t.target.get() == target) return true;
    }
    return false;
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
    if (!c || c == s || c->state != SlotState::Root || c->locked) {
        Log::Warning("A tween joins a sequence once, before it has run; this one was ignored");
        return;
    }
    if (join) time = s->lastInsert;
    if (!std::isfinite(time) || time < 0) time = 0;
    c->state = SlotState::Nested;
    c->parent = sequence.index;
    // Inside a sequence, a tween's delay is its place on the timeline and it cannot loop forever.
    if (c->loops < 0) c->loops = 1;
    const float start = time + c->delay;
    c->delay = 0;
    c->elapsedDelay = 0;
    SequenceItem item;
    item.start = start;
    item.full = c->duration * static_cast<float>(LoopCount(*c));
    item.child = child.index;
    auto at = std::upper_bound(s->items.begin(), s->items.end(), start,
                               [](float x, const SequenceItem& i) { return x < i.start; });
    s->items.insert(at, item);
    s->duration = std::max(s->duration, start + item.full);
    s->lastInsert = time;
    _dirty = true;  // the nested tween leaves the top-level list
}

void TweenManager::Append(const TweenId& sequence, const TweenId& child) {
    if (Data* s = Resolve(sequence); s && s->kind == Kind::Sequence) Insert(sequence, s->duration, child, false);
}

void TweenManager::AppendInterval(const TweenId& sequence, float seconds) {
    if (Data* s = BuildableSequence(sequence, "interval"); s && seconds > 0) s->duration += seconds;
}

void TweenManager::PrependInterval(const TweenId& sequence, float seconds) {
    Data* s = BuildableSequence(sequence, "interval");
    if (!s || !(seconds > 0)) return;
    for (SequenceItem& item : s->items) item.start += seconds;
    s->duration += seconds;
    s->lastInsert += seconds;
}

void TweenManager::InsertCallback(const TweenId& sequence, float time, std::function<void()> callback) {
    Data* s = BuildableSequence(sequence, "callback");
    if (!s || !callback) return;
    if (!std::isfinite(time) || time < 0) time = 0;
    SequenceItem item;
    item.start = time;
    item.callback = static_cast<std::uint32_t>(s->sequenceCallbacks.size());
    s->sequenceCallbacks.push_back(std::move(callback));
    auto at = std::upper_bound(s->items.begin(), s->items.end(), time,
                               [](float x, const SequenceItem& i) { return x < i.start; });
    s->items.insert(at, item);
    s->duration = std::max(s->duration, time);
}

void TweenManager::AppendCallback(const TweenId& sequence, std::function<void()> callback) {
    if (Data* s = Resolve(sequence); s && s->kind == Kind::Sequence)
        InsertCallback(sequence, s->duration, std::move(callback));
}

// ---- stepping ------------------------------------------------------------------------

void TweenManager::AfterUpdate(float dt, float unscaledDt) {
    Busy busy(*this);
    const size_t count = _active.size();  // tweens made during the pass start next frame
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        try {
            StepRoot(index, dt, unscaledDt);
        } catch (const std::exception& e) {
            // A getter or setter that throws would throw every frame: the tween goes.
            Log::Error(std::string("Exception in a tween's getter or setter, tween killed: ") + e.what(),
                       Slot(index).target.get());
            KillIndex(index, false);
        } catch (...) {
            Log::Error("Unknown exception in a tween's getter or setter, tween killed", Slot(index).target.get());
            KillIndex(index, false);
        }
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

bool TweenManager::FireCallbacks(Data& t, CallbackKind kind, const Guard* g) {
    auto& fns = t.callbacks[kind];
    for (size_t i = 0; i < fns.size(); ++i) {
        if (!fns[i]) continue;  // running further up the stack
        // Moved out while it runs, so a callback that replaces its own list stays
        // alive; put back unless the list was replaced (only this slot is empty then).
        std::function<void()> fn = std::move(fns[i]);
        fns[i] = nullptr;
        SafeInvoke("tween callback", t.target.get(), fn);
        if (i < fns.size() && !fns[i]) fns[i] = std::move(fn);
        if (g && !Alive(*g)) return false;
    }
    return true;
}

float TweenManager::RawProgress(const Data& t, int loop, float position) const {
    float raw = t.duration > 0 ? position / t.duration : (t.complete ? 1.0f : 0.0f);
    raw = std::clamp(raw, 0.0f, 1.0f);
    if (t.loopType == LoopType::Yoyo && (loop % 2) == 1) raw = 1 - raw;
    return raw;
}

float TweenManager::EasedProgress(const Data& t, float raw) const {
    if (t.ease == Ease::Custom) {
        const auto& keys = t.easeCurve.keys();
        if (keys.empty()) return raw;
        // The curve's own time runs from 0 to its last key.
        return t.easeCurve.Evaluate(raw * keys.back().time);
    }
    return EaseValue(t.ease, raw, t.overshoot, t.period);
}

bool TweenManager::MoveTo(Data& t, int loop, float pos, bool toEnd, Fire fire, const Guard& g, bool isRoot) {
    const bool fireOwn = fire == Fire::All || (fire == Fire::RootOnly && isRoot);
    const bool wasComplete = t.complete;
    const bool forward = !t.started || NotBefore(loop, pos, toEnd, t.loop, t.position, wasComplete);
    if (!t.started) {
        Startup(t);
        t.started = true;
        if (fireOwn && !FireCallbacks(t, kOnStart, &g)) return false;
    }
    const int loops = LoopCount(t);

    if (t.kind == Kind::Tweener) {
        const int doneBefore = wasComplete ? loops : t.loop;
        t.loop = loop;
        t.position = pos;
        t.complete = toEnd;
        Apply(t, loop, pos);
        if (fireOwn && !FireCallbacks(t, kOnUpdate, &g)) return false;
        if (forward && fireOwn) {
            const int doneNow = toEnd ? loops : loop;
            for (int k = doneBefore; k < doneNow; ++k)
                if (!FireCallbacks(t, kOnStepComplete, &g)) return false;
            if (toEnd && !wasComplete && !FireCallbacks(t, kOnComplete, &g)) return false;
        }
        return true;
    }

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
        t.sequencePosition = 0;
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
            for (const SequenceItem& item : seq.items)
                if (item.child != kNone) ResetForIncrement(Slot(item.child));
            seq.sequencePosition = 0;
            seq.atLoopStart = true;
            break;
        case LoopType::Restart:
        default:
            MoveChildren(seq, -1.0f, Fire::None, g, true);
            seq.sequencePosition = 0;
            seq.atLoopStart = true;
            break;
    }
}

void TweenManager::ResetForIncrement(Data& t) {
    if (!t.started) return;
    if (t.kind == Kind::Tweener) t.incrementOffset += NetChanges(t);
    for (const SequenceItem& item : t.items)
        if (item.child != kNone) ResetForIncrement(Slot(item.child));
    // Back to its start without showing it: the next move shows the next loop.
    t.loop = 0;
    t.position = 0;
    t.complete = false;
    t.sequencePosition = 0;
    t.atLoopStart = true;
}

void TweenManager::ClearIncrements(Data& t) {
    t.incrementOffset = 0;
    for (const SequenceItem& item : t.items)
        if (item.child != kNone) ClearIncrements(Slot(item.child));
}

bool TweenManager::MoveChildren(Data& seq, float to, Fire fire, const Guard& g, bool force) {
    const float from = seq.sequencePosition;
    const Fire childFire = fire == Fire::All ? Fire::All : Fire::None;
    const bool fireInserted = fire == Fire::All;
    if (!force && (to > from || (to == from && seq.atLoopStart))) {
        const bool inclusive = seq.atLoopStart;
        seq.atLoopStart = false;
        seq.sequencePosition = to;
        for (size_t i = 0; i < seq.items.size(); ++i) {
            const SequenceItem item = seq.items[i];
            if (item.start > to) break;
            if (item.child == kNone) {
                if (fireInserted && (inclusive ? item.start >= from : item.start > from)) {
                    SafeInvoke("sequence callback", seq.target.get(), seq.sequenceCallbacks[item.callback]);
                    if (!Alive(g)) return false;
                }
            } else if (!MoveChild(item, to, childFire, g, false)) {
                return false;
            }
        }
    } else if (force || to < from) {
        seq.sequencePosition = to;
        for (size_t i = seq.items.size(); i-- > 0;) {
            const SequenceItem item = seq.items[i];
            if (item.child == kNone) {
                if (fireInserted && item.start >= to && item.start < from) {
                    SafeInvoke("sequence callback", seq.target.get(), seq.sequenceCallbacks[item.callback]);
                    if (!Alive(g)) return false;
                }
            } else if (!MoveChild(item, to, childFire, g, force)) {
                return false;
            }
        }
    }
    return true;
}

bool TweenManager::MoveChild(const SequenceItem& item, float sequenceTime, Fire fire, const Guard& g, bool force) {
    Data& c = Slot(item.child);
    const float local = sequenceTime - item.start;
    int loop = 0;
    float pos = 0;
    bool toEnd = false;
    if (local < 0) {
        if (!c.started) return true;  // not reached yet: nothing to put back
    } else if (local >= item.full) {
        loop = LoopCount(c) - 1;
        pos = c.duration;
        toEnd = true;
    } else {
        pos = local;
        Split(c, loop, pos, toEnd);
    }
    if (c.started && !force && c.complete == toEnd && (toEnd || (c.loop == loop && c.position == pos))) return true;
    return MoveTo(c, loop, pos, toEnd, fire, g, false);
}

// ---- values ---------------------------------------------------------------------------

glm::vec4 TweenManager::Read(const Data& t) const {
    switch (t.property) {
        case Property::Float:
            if (auto* a = std::get_if<Access<float>>(&t.accessor); a && a->get) return {a->get(), 0, 0, 0};
            break;
        case Property::Int:
            if (auto* a = std::get_if<Access<int>>(&t.accessor); a && a->get) return {static_cast<float>(a->get()), 0, 0, 0};
            break;
        case Property::Vec2:
            if (auto* a = std::get_if<Access<glm::vec2>>(&t.accessor); a && a->get) return {a->get(), 0, 0};
            break;
        case Property::Vec3:
            if (auto* a = std::get_if<Access<glm::vec3>>(&t.accessor); a && a->get) return {a->get(), 0};
            break;
        case Property::Vec4:
            if (auto* a = std::get_if<Access<glm::vec4>>(&t.accessor); a && a->get) return a->get();
            break;
        case Property::Color:
            if (auto* a = std::get_if<Access<Color>>(&t.accessor); a && a->get) return FromColor(a->get());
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

glm::quat TweenManager::ReadRotation(const Data& t) const {
    Transform* tr = TargetTransform(t);
    if (!tr) return {1, 0, 0, 0};
    return t.property == Property::Rotation ? tr->rotation() : tr->localRotation();
}

void TweenManager::Write(Data& t, glm::vec4 v) {
    if (t.snapping) v = Round(v);
    const std::uint8_t mask = t.mask;
    switch (t.property) {
        case Property::Float:
            if (auto* a = std::get_if<Access<float>>(&t.accessor); a && a->set) a->set(v.x);
            return;
        case Property::Int:
            if (auto* a = std::get_if<Access<int>>(&t.accessor); a && a->set) a->set(static_cast<int>(std::nearbyint(v.x)));
            return;
        case Property::Vec2:
            if (auto* a = std::get_if<Access<glm::vec2>>(&t.accessor); a && a->set) {
                if ((mask & 3) != 3 && a->get) v = Merge({a->get(), 0, 0}, v, mask);
                a->set(glm::vec2(v));
            }
            return;
        case Property::Vec3:
            if (auto* a = std::get_if<Access<glm::vec3>>(&t.accessor); a && a->set) {
                if ((mask & 7) != 7 && a->get) v = Merge({a->get(), 0}, v, mask);
                a->set(glm::vec3(v));
            }
            return;
        case Property::Vec4:
            if (auto* a = std::get_if<Access<glm::vec4>>(&t.accessor); a && a->set) {
                if (mask != 0xF && a->get) v = Merge(a->get(), v, mask);
                a->set(v);
            }
            return;
        case Property::Color:
            if (auto* a = std::get_if<Access<Color>>(&t.accessor); a && a->set) {
                if (mask != 0xF && a->get) v = Merge(FromColor(a->get()), v, mask);
                a->set(ToColor(v));
            }
            return;
        case Property::Position:
        case Property::LocalPosition:
        case Property::LocalScale:
            if (Transform* tr = TargetTransform(t)) {
                if ((mask & 7) != 7) v = Merge({TransformVector(*tr, t.property), 0}, v, mask);
                SetTransformVector(*tr, t.property, glm::vec3(v));
            }
            return;
        case Property::Rotation:
        case Property::LocalRotation:
            return;
    }
}

void TweenManager::WriteRotation(Data& t, const glm::quat& q) {
    Transform* tr = TargetTransform(t);
    if (!tr) return;
    if (t.property == Property::Rotation) tr->SetRotation(q);
    else tr->SetLocalRotation(q);
}

void TweenManager::Startup(Data& t) {
    if (t.kind != Kind::Tweener) return;
    if (IsTransformProperty(t.property) && !TargetTransform(t)) return;
    switch (t.motion) {
        case Motion::Lerp:
        case Motion::Jump: {
            t.start = Read(t);
            const glm::vec4 end = t.relative ? t.start + t.end : t.end;
            t.change = (end - t.start) * MaskOf(t.mask);
            break;
        }
        case Motion::Euler: {
            t.startQ = ReadRotation(t);
            const glm::vec3 start = QuatToEuler(t.startQ);
            const glm::vec3 end(t.end);
            t.start = glm::vec4(start, 0);
            glm::vec3 change;
            switch (t.rotateMode) {
                case RotateMode::FastBeyond360: change = t.relative ? end : end - start; break;
                case RotateMode::WorldAxisAdd:
                case RotateMode::LocalAxisAdd: change = end; break;
                case RotateMode::Fast:
                default: change = Wrap180((t.relative ? start + end : end) - start); break;
            }
            t.change = glm::vec4(change, 0);
            break;
        }
        case Motion::Slerp:
            t.startQ = ReadRotation(t);
            if (t.relative) t.endQ = t.startQ * t.endQ;
            break;
        case Motion::LookAt: {
            Transform* tr = TargetTransform(t);
            const glm::quat current = tr->rotation();
            const glm::vec3 start = QuatToEuler(current);
            glm::vec3 end = start;
            glm::vec3 dir = glm::vec3(t.end) - tr->position();
            if (glm::dot(dir, dir) > 1e-12f) {
                dir = glm::normalize(dir);
                glm::vec3 up = glm::dot(t.up, t.up) > 1e-12f ? glm::normalize(t.up) : glm::vec3(0, 1, 0);
                if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
                const glm::vec3 look = QuatToEuler(glm::quatLookAtLH(dir, up));
                const bool any = t.axisConstraint == Axis::None;
                if (any || HasAxis(t.axisConstraint, Axis::X)) end.x = look.x;
                if (any || HasAxis(t.axisConstraint, Axis::Y)) end.y = look.y;
                if (any || HasAxis(t.axisConstraint, Axis::Z)) end.z = look.z;
            }
            // From here on it is a plain shortest-way rotation.
            t.motion = Motion::Euler;
            t.rotateMode = RotateMode::Fast;
            t.startQ = current;
            t.start = glm::vec4(start, 0);
            t.change = glm::vec4(Wrap180(end - start), 0);
            break;
        }
        case Motion::Punch:
        case Motion::Shake:
            if (IsRotationProperty(t.property)) t.startQ = ReadRotation(t);
            else t.start = Read(t);
            if (t.motion == Motion::Shake) BuildShake(t);
            break;
    }
}

void TweenManager::BuildShake(Data& t) {
    const int n = std::max(2, t.count);
    const glm::vec3 strength(t.end);
    const float randomness = glm::radians(std::clamp(t.randomness, 0.0f, 180.0f));
    t.waypoints.assign(static_cast<size_t>(n), glm::vec3(0));
    glm::vec3 previous = RandomDirection(strength);
    for (int k = 0; k < n - 1; ++k) {
        glm::vec3 dir = previous;
        if (k > 0) {
            const glm::vec3 back = -previous;
            if (t.randomnessMode == ShakeRandomnessMode::Harmonic && k % 2 == 1) {
                dir = back;
            } else {
                // A direction within `randomness` of straight back, in the shaken axes.
                const float angle = randomness * Random::Range(0.0f, 1.0f);
                const glm::vec3 r = RandomDirection(strength);
                glm::vec3 side = r - glm::dot(r, back) * back;
                const float len = glm::length(side);
                dir = len > 1e-4f ? std::cos(angle) * back + std::sin(angle) * (side / len) : back;
            }
        }
        previous = dir;
        const float amplitude = t.fadeOut ? static_cast<float>(n - 1 - k) / static_cast<float>(n - 1) : 1.0f;
        t.waypoints[static_cast<size_t>(k)] = dir * strength * amplitude;
    }
}

glm::vec3 TweenManager::PathOffset(const Data& t, float progress) const {
    const int n = std::max(2, t.count);
    const float s = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(n);
    const int k = std::min(static_cast<int>(s), n - 1);
    const float u = s - static_cast<float>(k);
    const auto point = [&](int i) -> glm::vec3 {
        if (i < 0 || i >= n - 1) return glm::vec3(0);
        if (t.motion == Motion::Shake)
            return static_cast<size_t>(i) < t.waypoints.size() ? t.waypoints[static_cast<size_t>(i)] : glm::vec3(0);
        // Punch: out along the punch, back against it by the elasticity, dying down.
        const float decay = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        const float side = i % 2 == 0 ? 1.0f : -std::clamp(t.elasticity, 0.0f, 1.0f);
        return glm::vec3(t.end) * (decay * side);
    };
    const float w = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * u);
    return glm::mix(point(k - 1), point(k), w);
}

void TweenManager::Apply(Data& t, int loop, float pos) {
    if (t.kind != Kind::Tweener) return;
    if (t.target.token() && !t.target.token()->alive) return;  // never touch a destroyed target
    if (IsTransformProperty(t.property) && !TargetTransform(t)) return;
    const float e = EasedProgress(t, RawProgress(t, loop, pos));
    const float increments = t.incrementOffset + (t.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0);
    switch (t.motion) {
        case Motion::Lerp:
            Write(t, t.start + t.change * (e + increments));
            break;
        case Motion::Jump: {
            glm::vec4 v = t.start + t.change * (e + increments);
            // Each hop rises and falls like a ball: out-quad up, the same curve back down.
            const float hops = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(std::max(1, t.count));
            const float u = hops - std::floor(hops);
            const float tri = hops >= static_cast<float>(std::max(1, t.count)) ? 0.0f : 1 - std::abs(2 * u - 1);
            v.y += t.power * tri * (2 - tri);
            Write(t, v);
            break;
        }
        case Motion::Euler: {
            const glm::vec3 angles = glm::vec3(t.change) * (e + increments);
            switch (t.rotateMode) {
                case RotateMode::WorldAxisAdd: WriteRotation(t, EulerToQuat(angles) * t.startQ); break;
                case RotateMode::LocalAxisAdd: WriteRotation(t, t.startQ * EulerToQuat(angles)); break;
                default: WriteRotation(t, EulerToQuat(glm::vec3(t.start) + angles)); break;
            }
            break;
        }
        case Motion::Slerp:
            WriteRotation(t, glm::slerp(t.startQ, t.endQ, e));
            break;
        case Motion::LookAt:
            break;  // turned into Euler at start-up
        case Motion::Punch:
        case Motion::Shake: {
            const glm::vec3 offset = PathOffset(t, e);
            if (IsRotationProperty(t.property)) WriteRotation(t, t.startQ * EulerToQuat(offset));
            else Write(t, t.start + glm::vec4(offset, 0));
            break;
        }
    }
}

}  // namespace engine
