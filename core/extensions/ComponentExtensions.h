#pragma once
// Turning helpers for components.
namespace engine {
class Component;
}

class ComponentExtensions {
public:
    // Turns the component's object, level, toward `other` by at most
    // angularSpeed degrees per second of scaled time, snapping when that is enough.
    static void SmoothLookAt(engine::Component& component, const engine::Component& other, float angularSpeed);
};
