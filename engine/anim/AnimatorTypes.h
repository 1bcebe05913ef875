#pragma once
// Registers the animation module's types: the Animator and TransformSpring
// components and the AnimatorController asset.
namespace engine {
void RegisterAnimatorTypes();
}
