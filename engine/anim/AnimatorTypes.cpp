/*
 * Enters three types in the shared registry under fixed names, by which a lookup such as that of
 * an asset file's "type" finds them.
 */
#include "engine/anim/AnimatorTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Spring.h"

namespace engine {

void RegisterAnimatorTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Add<AnimatorController>("AnimatorController");
    registry.Add<Animator>("Animator");
    registry.Add<TransformSpring>("TransformSpring");
}

}  // namespace engine
