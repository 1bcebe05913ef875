/*
 * Passes a request to the arrow, the path or both by its flags, while a clear reaches both
 * whatever was asked.
 */
#include "shell/attention/AttentionPointer.h"

void AttentionPointer::SetTarget_Internal(const AttentionPointerSettings& settings) {
    if (settings.DrawArrow() && _attentionArrow) _attentionArrow->SetTarget(settings);
    // The path gets only the transform, so the offset, Text and Follow do not affect it.
    if (settings.DrawPath() && _attentionPath) _attentionPath->SetTarget(settings.TargetTransform.get());
}

void AttentionPointer::ClearTarget_Internal() {
    if (_attentionArrow) _attentionArrow->ClearTarget();
    if (_attentionPath) _attentionPath->ClearTarget();
}
