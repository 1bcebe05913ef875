/*
 * Feeds pooled crates to a receiver on a timer until the set count is sent. Start settles the
 * receiver, and Update does nothing while the receiver or the pool is absent.
 */
#include "player/stacks/StackDebugFiller.h"

#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loop/Time.h"

void StackDebugFiller::Start() {
    _wait = _startDelay;
    // A set reference wins; the tag is searched only without one, and only its first object is
    // looked into.
    if (!_receiver && !_receiverTag.empty()) {
        const std::vector<engine::GameObject*> tagged = engine::World::Current()->FindGameObjectsWithTag(_receiverTag);
        if (!tagged.empty()) _receiver.Reset(tagged.front()->GetComponentInChildren<IObjectReceiver<StackableObject>>());
    }
    if (!_receiver) ZanthLogger::LogWarning("Stack debug filler on " + gameObject().name() + " has no stack to fill", this);
    if (!Singleton<GlobalObjectPool<StackableObject>>::HasInstance())
        ZanthLogger::LogWarning("Stack debug filler on " + gameObject().name() + " finds no crate pool in the scene", this);
}

void StackDebugFiller::Update() {
    if (_sent >= _count || !_receiver || !Singleton<GlobalObjectPool<StackableObject>>::HasInstance()) return;
    _wait -= engine::Time::deltaTime();
    if (_wait > 0) return;
    // Adding keeps the overshoot: a wait of -0.05 with an interval of 0.2 becomes 0.15, so the
    // average pace holds.
    _wait += _interval;
    StackableObject* crate = GlobalObjectPool<StackableObject>::Get();
    crate->Transform().SetPosition(transform().position());
    _receiver->ReceiveObject(crate);
    ++_sent;
}
