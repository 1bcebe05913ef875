#pragma once
// Editor-side markers with no run-time behaviour: the building a set of pay
// spots belongs to (a quest validator refers to it) and a pay spot's setup.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

class BuildingContainerConfigHelper : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BuildingContainerConfigHelper>&) {}
};

class ResourceCollectorConfigHelper : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ResourceCollectorConfigHelper>&) {}
};
