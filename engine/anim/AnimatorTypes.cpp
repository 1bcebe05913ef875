#include "engine/anim/AnimatorTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

void RegisterAnimatorTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Add<AnimatorController>("AnimatorController");
    registry.Add<Animator>("Animator");
}

}  // namespace engine
