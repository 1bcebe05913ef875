#pragma once
// Debug hook: sends a few pooled crates into a stack, one per interval from
// its own position, so a level shows its piles filling before anything in
// the game fills them. The stack is a reference, or the first one on the
// object with `_receiverTag` and its children (a stack inside the player).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/stacks/StackableObject.h"

class StackDebugFiller : public engine::Behaviour {
public:
    int Sent() const { return _sent; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<StackDebugFiller>& t) {
        t.Field("_receiver", &StackDebugFiller::_receiver)
            .Field("_receiverTag", &StackDebugFiller::_receiverTag)
            .Field("_count", &StackDebugFiller::_count)
            .Field("_startDelay", &StackDebugFiller::_startDelay)
            .Field("_interval", &StackDebugFiller::_interval);
    }

private:
    engine::Ref<IObjectReceiver<StackableObject>> _receiver;
    std::string _receiverTag;
    int _count = 5;
    float _startDelay = 0.5f;
    float _interval = 0.2f;
    float _wait = 0;
    int _sent = 0;
};
