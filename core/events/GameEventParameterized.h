#pragma once
// An event channel whose subscribers receive one value, shared as a data asset.
#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

template <class T>
class GameEvent_Parameterized : public engine::DataAsset {
public:
    void Raise(T value) { Raised.Raise(value); }

    engine::Event<T> Raised;
};

// Carries a transform (the place of a rewarded pickup), whatever the name says.
class GameEventVector3 : public GameEvent_Parameterized<engine::Transform*> {
public:
    static void Reflect(engine::TypeBuilder<GameEventVector3>& t) {
        t.Base<GameEvent_Parameterized<engine::Transform*>>("GameEvent_Parameterized<Transform>");
    }
};
