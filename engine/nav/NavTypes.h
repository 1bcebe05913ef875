#pragma once
namespace engine {
// Registers NavMeshAgent, NavMeshSurface, NavMeshSource and SplinePath so
// scene files can add them. Safe to call more than once.
void RegisterNavTypes();
}  // namespace engine
