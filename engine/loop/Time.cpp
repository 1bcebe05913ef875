/*
 * Answers static time queries from the TimeState of the current engine, or from one shared
 * fallback while there is none. Nothing here advances a clock; setters only check a value and
 * store it. State() looks the engine up anew on each call.
 */
#include "engine/loop/Time.h"

#include "engine/loop/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

TimeState& Time::State() {
    static TimeState detached;  // read before any engine exists
    Engine* engine = Engine::Current();
    return engine ? engine->time() : detached;
}

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
// During a fixed step the clock read is fixedTime.
float Time::time() { return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time); }
double Time::timeAsDouble() { return State().inFixedStep ? State().fixedTime : State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN values fail this test, so the old step silently stays.
    if (seconds > 0) State().fixedDeltaTime = seconds;
}
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    if (scale < 0) {
        Log::Error("Time scale can't be negative");
        return;
    }
    State().timeScale = scale;
}
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0) State().maximumDeltaTime = seconds;
}
std::uint64_t Time::frameCount() { return State().frameCount; }
double Time::realtimeSinceStartup() { return State().realtimeSinceStartup; }
// Subtracting in double before narrowing keeps small differences exact late in a long session.
float Time::timeSinceLevelLoad() { return static_cast<float>(State().time - State().levelLoadTime); }

}  // namespace engine
