/*
 * Turns a quest's list of camera settings into a run of focus requests for one occasion.
 */
#include "shell/attention/QuestAttentionTargetData.h"

#include "shell/attention/AttentionCamera.h"

bool QuestAttentionTargetData::EnqueueCameraAttention(AttentionFlags occasion, std::function<void()> onLastFocus) const {
    // FirstTimeAndPreview is 3 and matches either occasion (3 & 1 = 1, 3 & 2 = 2); Preview alone
    // fails for FirstTime (2 & 1 = 0). On false the callback is neither queued nor called.
    if ((static_cast<int>(CameraAttentionFlags) & static_cast<int>(occasion)) == 0 || CameraSettings.empty())
        return false;
    for (size_t i = 0; i < CameraSettings.size(); ++i) {
        const bool last = i + 1 == CameraSettings.size();
        AttentionCamera::EnqueueAttentionTarget(CameraSettings[i], last ? onLastFocus : std::function<void()>{});
    }
    return true;
}
