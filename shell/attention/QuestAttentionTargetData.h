#pragma once
// Where a quest (or a tutorial step) points the player: camera focuses on
// its first activation and/or on a preview, and a pointer in the world or on
// screen.
#include <functional>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "shell/attention/AttentionCameraSettings.h"
#include "shell/attention/AttentionPointerSettings.h"

struct QuestAttentionTargetData {
    enum class AttentionFlags { FirstTime = 1, Preview = 2, FirstTimeAndPreview = 3 };

    AttentionFlags CameraAttentionFlags = AttentionFlags::FirstTimeAndPreview;
    std::vector<AttentionCameraSettings> CameraSettings{AttentionCameraSettings{}};
    bool HasPointerAttention = true;
    bool IsUI = false;
    AttentionPointerSettings PointerSettings = DefaultPointerSettings();
    UI_AttentionPointerSettings UIPointerSettings;

    bool HasCameraAttention() const { return static_cast<int>(CameraAttentionFlags) != 0; }
    // Queues the camera focuses, in order, when the occasion's flag is set;
    // `onLastFocus` runs as the last of them starts. False when nothing was queued.
    bool EnqueueCameraAttention(AttentionFlags occasion, std::function<void()> onLastFocus) const;

    static AttentionPointerSettings DefaultPointerSettings() {
        AttentionPointerSettings settings;
        settings.Pointer = AttentionPointerSettings::PointerFlags::Both;
        settings.Follow = true;
        settings.PointerOffset = {0, 2, 0};
        return settings;
    }

    static void Reflect(engine::TypeBuilder<QuestAttentionTargetData>& t) {
        t.Field("CameraAttentionFlags", &QuestAttentionTargetData::CameraAttentionFlags)
            .Field("CameraSettings", &QuestAttentionTargetData::CameraSettings)
            .Field("HasPointerAttention", &QuestAttentionTargetData::HasPointerAttention)
            .Field("IsUI", &QuestAttentionTargetData::IsUI)
            .Field("PointerSettings", &QuestAttentionTargetData::PointerSettings)
            .Field("UIPointerSettings", &QuestAttentionTargetData::UIPointerSettings);
    }
};
