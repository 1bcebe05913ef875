#pragma once
// Fills the stack on its object with pooled resource objects before the
// first frame, placed at once and announced to nobody: a starter pile. It
// fills again at every start, so its pile gets no save.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "player/resources/Resource.h"

class ResourceObjectStackInitializer : public engine::Behaviour {
public:
    virtual void InitializeStack();

    void Start() override { InitializeStack(); }

    static void Reflect(engine::TypeBuilder<ResourceObjectStackInitializer>& t) {
        t.Field("_resource", &ResourceObjectStackInitializer::_resource)
            .Field("_valuePerObject", &ResourceObjectStackInitializer::_valuePerObject)
            .Field("_startingAmount", &ResourceObjectStackInitializer::_startingAmount);
    }

private:
    Resource* _resource = nullptr;
    int _valuePerObject = 0;
    int _startingAmount = 10;
};
