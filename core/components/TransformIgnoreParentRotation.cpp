/*
 * Start records the parent and the starting local angles; LateUpdate combines them with the
 * parent's current rotation.
 */
#include "core/components/TransformIgnoreParentRotation.h"

#include "core/extensions/VectorExtensions.h"

void TransformIgnoreParentRotation::Start() {
    // Recorded once: after a later change of parent, the rotation still follows this one.
    _parentTransform.Reset(transform().parent());
    _originalEulerAngles = transform().localEulerAngles();
}

void TransformIgnoreParentRotation::LateUpdate() {
    const engine::Transform* parent = _parentTransform.get();
    if (!parent) return;
    transform().SetEulerAngles(
        VectorExtensions::IgnoreAxis(parent->eulerAngles(), _ignoredRotationAxis, _originalEulerAngles));
}
