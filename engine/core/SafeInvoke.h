#pragma once
// The engine's one error boundary: runs a callback and turns whatever it
// throws into a logged error, so one failing behaviour, routine or handler
// never ends the frame. Every place the engine calls game code goes through it.
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;

// What the exception being handled says: what() for a std::exception, the
// text of a thrown string, else the thrown type's name. Call inside a catch.
std::string DescribeCurrentException();
// Logs the exception being handled as an error in `what` of `context`.
void LogCurrentException(std::string_view what, const Object* context);

template <class F>
bool SafeInvoke(std::string_view what, const Object* context, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        LogCurrentException(what, context);
    }
    return false;
}

// As above, with the context looked up only when something was thrown: for
// callers whose context costs a memory read every frame.
template <class Context, class F>
    requires std::is_invocable_r_v<const Object*, Context&>
bool SafeInvoke(std::string_view what, Context&& context, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        LogCurrentException(what, context());
    }
    return false;
}

}  // namespace engine
