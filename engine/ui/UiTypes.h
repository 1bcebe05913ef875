#pragma once
namespace engine {
// Registers the UI components with the type registry. Safe to call more than once.
void RegisterUiTypes();
}  // namespace engine
