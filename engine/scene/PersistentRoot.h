#pragma once
// Marks its object as outliving scene loads (moves it to the persistent scene).
#include "engine/core/Behaviour.h"

namespace engine {

class PersistentRoot : public Behaviour {
public:
    void Awake() override;
};

void RegisterSceneTypes();

}  // namespace engine
