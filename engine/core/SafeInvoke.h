#pragma once
// Runs a callback and turns what it throws into a logged error, so one
// failing behaviour never ends the frame.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace engine {

template <class F>
bool SafeInvoke(std::string_view what, const Object* context, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        std::string where = context ? std::string(what) + " of '" + context->name() + "'" : std::string(what);
        Log::Error("Exception in " + where + ": " + e.what(), context);
    } catch (...) {
        std::string where = context ? std::string(what) + " of '" + context->name() + "'" : std::string(what);
        Log::Error("Unknown exception in " + where, context);
    }
    return false;
}

}  // namespace engine
