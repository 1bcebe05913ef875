#pragma once
// Designer-written formats with numbered holes ("Level {0}", "Not Enough {0}").
// A malformed format is editor data gone wrong: it is logged and shown as written.
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/services/ZanthLogger.h"

template <class... Args> std::string FormatDesignerText(std::string_view format, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error& e) {
        ZanthLogger::LogError("Malformed text format '" + std::string(format) + "': " + e.what());
        return std::string(format);
    }
}
