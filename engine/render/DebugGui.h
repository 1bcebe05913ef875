#pragma once
// Where debug windows draw themselves with Dear ImGui. A hook added here is
// called once per windowed frame between ImGui's NewFrame and Render, after
// the game's UI; headless runs have no ImGui context and never call hooks,
// so debug tools may register unconditionally.
//
//   auto id = engine::DebugGui::Add([] { ImGui::Begin("Cheats"); ...; ImGui::End(); });
//   engine::DebugGui::Remove(id);
#include <functional>

namespace engine {

class DebugGui {
public:
    using Hook = std::function<void()>;
    // Returns an id for Remove.
    static int Add(Hook hook);
    static void Remove(int id);
    // True while a window with ImGui is running (hooks will be called).
    static bool available();

    // For the windowed backend: runs every hook (a throwing hook is logged).
    static void DrawAll();
    static void SetAvailable(bool available);
};

}  // namespace engine
