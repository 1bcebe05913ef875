/*
 * Keeps one screen state for the whole program, which the setters change and the getters read.
 * Each setter that takes effect raises the version, by which readers notice a change.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    int refreshRate = 60;
    std::optional<Rect> safeArea;
    std::uint64_t version = 1;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

Rect Screen::safeArea() {
    const ScreenState& s = State();
    const Rect full(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
    // The area is stored as given and clipped on each read, so one cut down by a smaller screen
    // comes back when the screen grows again.
    return s.safeArea ? s.safeArea->Intersect(full) : full;
}

Resolution Screen::currentResolution() { return {State().width, State().height, State().refreshRate}; }

ScreenOrientation Screen::orientation() {
    return State().width < State().height ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

std::uint64_t Screen::version() { return State().version; }

void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    width = std::max(1, width);
    height = std::max(1, height);
    // Compared after raising to 1, so a repeated size leaves the version alone.
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    ++s.version;
}

void Screen::SetSafeArea(const Rect& area) {
    State().safeArea = area;
    ++State().version;
}

void Screen::ClearSafeArea() {
    State().safeArea.reset();
    ++State().version;
}

void Screen::SetRefreshRate(int hz) {
    State().refreshRate = std::max(1, hz);
    ++State().version;
}

void Screen::Reset() {
    // The version runs on through a reset; starting again at 1 could match a number some reader
    // still holds.
    const std::uint64_t version = State().version;
    State() = ScreenState{};
    State().version = version + 1;
}

}  // namespace engine
