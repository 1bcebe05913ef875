#pragma once
// The drag-to-move hint: hidden for good, in every level, once the player
// has pressed any key, mouse button or touch. The flag lives in the global
// save database.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

class DragToMoveCanvas : public engine::Behaviour {
public:
    static constexpr const char* SAVE_KEY = "touched";

    bool Touched() const { return _touched; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<DragToMoveCanvas>&) {}

private:
    bool _touched = false;
};
