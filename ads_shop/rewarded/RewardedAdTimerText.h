#pragma once
// The countdown text of the rewarded buttons: "mm:ss", or "hh:mm:ss" when
// the configured length is an hour or more (whatever time is left).
#include <cmath>
#include <string>

#include <fmt/format.h>

inline std::string RewardedAdTimerText(float seconds, float intervalDuration) {
    const double t = seconds;
    const int minutes = static_cast<int>(std::floor(std::fmod(t, 3600.0) / 60.0));
    const int secs = static_cast<int>(std::floor(std::fmod(t, 60.0)));
    if (intervalDuration >= 3600) {
        return fmt::format("{0:02}:{1:02}:{2:02}", static_cast<int>(std::floor(t / 3600.0)), minutes, secs);
    }
    return fmt::format("{0:02}:{1:02}", minutes, secs);
}
