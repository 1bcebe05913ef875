#pragma once
// Frame time of the running engine, read by game code as a static facade.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t frameCount = 0;
    double realtimeSinceStartup = 0;
    double levelLoadTime = 0;
    bool inFixedStep = false;
    float frameDeltaTime = 0;  // the frame's delta, restored after the fixed steps
};

class Time {
public:
    // Inside FixedUpdate this is fixedDeltaTime, as engines do.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    // Negative scales are refused; 0 pauses scaled time, fixed steps and scaled routines.
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static std::uint64_t frameCount();
    static double realtimeSinceStartup();
    static float timeSinceLevelLoad();

    // The state of the engine the facade reads (the current one).
    static TimeState& State();
};

}  // namespace engine
