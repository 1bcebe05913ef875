#pragma once
// The world pointers' facade: one request shows the arrow, the ground path
// or both at a target; a request for one leaves the other as it was.
#include "core/services/Singleton.h"
#include "engine/core/Ref.h"
#include "shell/attention/AttentionPointerSettings.h"
#include "shell/attention/WorldSpaceAttentionPath.h"
#include "shell/attention/WorldSpaceAttentionPointerBase.h"

class AttentionPointer : public Singleton<AttentionPointer> {
public:
    static void SetTarget(const AttentionPointerSettings& settings) { Live().SetTarget_Internal(settings); }
    static void ClearTarget() { Live().ClearTarget_Internal(); }

    void Setup(WorldSpaceAttentionPointerBase* arrow, WorldSpaceAttentionPath* path) {
        _attentionArrow.Reset(arrow);
        _attentionPath.Reset(path);
    }

    static void Reflect(engine::TypeBuilder<AttentionPointer>& t) {
        t.Base<Singleton<AttentionPointer>>("Singleton<AttentionPointer>")
            .Field("_attentionArrow", &AttentionPointer::_attentionArrow)
            .Field("_attentionPath", &AttentionPointer::_attentionPath);
    }

private:
    void SetTarget_Internal(const AttentionPointerSettings& settings);
    void ClearTarget_Internal();

    engine::Ref<WorldSpaceAttentionPointerBase> _attentionArrow;
    engine::Ref<WorldSpaceAttentionPath> _attentionPath;
};
