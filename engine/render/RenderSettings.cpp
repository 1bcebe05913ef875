/*
 * One State object holds the drawing settings for the whole process; the number setters bring
 * their input into range before storing it, so the getters return it as it is.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
    int targetFrameRate = -1;
    int vSyncCount = 1;
    float renderScale = 1;
    Color ambient{0.36f, 0.39f, 0.46f, 1};
    float shadowDistance = 60;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

int RenderSettings::targetFrameRate() { return S().targetFrameRate; }
// Zero and negative rates are all stored as -1, so a reader has one value to test for.
void RenderSettings::SetTargetFrameRate(int fps) { S().targetFrameRate = fps <= 0 ? -1 : fps; }
int RenderSettings::vSyncCount() { return S().vSyncCount; }
void RenderSettings::SetVSyncCount(int count) { S().vSyncCount = std::clamp(count, 0, 4); }
float RenderSettings::renderScale() { return S().renderScale; }
void RenderSettings::SetRenderScale(float scale) { S().renderScale = std::clamp(scale, 0.1f, 2.0f); }
const Color& RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { S().ambient = c; }
float RenderSettings::shadowDistance() { return S().shadowDistance; }
void RenderSettings::SetShadowDistance(float d) { S().shadowDistance = std::max(d, 0.0f); }
// Assigning a fresh State brings back the initialisers above, so a new setting is reset by just
// declaring its default there.
void RenderSettings::Reset() { S() = State{}; }

}  // namespace engine
