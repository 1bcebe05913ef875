#pragma once
// The game's logging front: every subsystem logs through it, to the engine
// log, with an optional context object the log viewer highlights.
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

class ZanthLogger {
public:
    // The build switch that keeps logging in; logging is on.
    static constexpr const char* LOGGING_ENABLED = "LOGGING_ENABLED";

    static void LogMessage(std::string_view message, const engine::LogContext* context = nullptr) {
        engine::Log::Message(message, context);
    }
    static void LogWarning(std::string_view message, const engine::LogContext* context = nullptr) {
        engine::Log::Warning(message, context);
    }
    static void LogError(std::string_view message, const engine::LogContext* context = nullptr) {
        engine::Log::Error(message, context);
    }
};
