/*
 * Keeps debug drawing callbacks in one process-wide registry keyed by id and runs them from
 * DrawAll in id order, which is the order they were added.
 */
#include "engine/render/DebugGui.h"

#include <map>

#include "engine/core/SafeInvoke.h"

namespace engine {

namespace {
struct Hooks {
    std::map<int, DebugGui::Hook> hooks;
    int next = 0;
    bool available = false;
};
Hooks& H() {
    static Hooks hooks;
    return hooks;
}
}  // namespace

int DebugGui::Add(Hook hook) {
    // Ids start at 1 and aren't reused after Remove.
    const int id = ++H().next;
    H().hooks.emplace(id, std::move(hook));
    return id;
}

void DebugGui::Remove(int id) { H().hooks.erase(id); }

bool DebugGui::available() { return H().available; }

void DebugGui::SetAvailable(bool available) { H().available = available; }

void DebugGui::DrawAll() {
    // A hook may remove itself or others while drawing.
    const auto snapshot = H().hooks;
    // Checking the live map skips hooks removed earlier in this pass.
    for (const auto& [id, hook] : snapshot)
        if (H().hooks.count(id)) SafeInvoke("debug window", nullptr, hook);
}

}  // namespace engine
