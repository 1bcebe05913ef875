#pragma once
// Walks a destination mover back and forth between points, pausing at each:
// a passer-by that brings a level to life (and shows the nav mesh at work).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "player/movement/CharacterControllerDestination.h"

class DestinationShuttle : public engine::Behaviour {
public:
    int Arrivals() const { return _arrivals; }
    size_t CurrentIndex() const { return _index; }

    void Start() override;

    static void Reflect(engine::TypeBuilder<DestinationShuttle>& t) {
        t.Field("_mover", &DestinationShuttle::_mover)
            .Field("_destinations", &DestinationShuttle::_destinations)
            .Field("_pauseSeconds", &DestinationShuttle::_pauseSeconds);
    }

private:
    void GoToCurrent();
    engine::Routine PauseThenGoOn();

    engine::Ref<CharacterControllerDestinationBase> _mover;
    std::vector<glm::vec3> _destinations;
    float _pauseSeconds = 1;
    size_t _index = 0;
    int _arrivals = 0;
};
