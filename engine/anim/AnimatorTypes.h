#pragma once
// Registers the animation module's types: the Animator component and the
// AnimatorController asset.
namespace engine {
void RegisterAnimatorTypes();
}
