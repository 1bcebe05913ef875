#pragma once
// What there is to draw: the enabled cameras, renderers, lights and
// particle systems of the running engine, kept as they enable and disable
// so the drawing backend never searches the scenes. Headless runs keep it
// too (Camera::main, particle counts), they just never draw.
#include <algorithm>
#include <vector>

#include "engine/loop/Engine.h"

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class Renderer;

class RenderScene final : public EngineModule {
public:
    explicit RenderScene(Engine&) {}
    // The render scene of the current engine (made on first use); null when no engine runs.
    static RenderScene* Current();
    // The same, without making one.
    static RenderScene* Find();

    const std::vector<Camera*>& cameras() const { return _cameras; }
    const std::vector<Renderer*>& renderers() const { return _renderers; }
    const std::vector<Light*>& lights() const { return _lights; }
    const std::vector<ParticleSystem*>& particleSystems() const { return _particles; }

    // Cameras in drawing order: lowest depth first, equal depths in enable order.
    std::vector<Camera*> SortedCameras() const;

    template <class T> static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T> static void Remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

private:
    friend class Camera;
    friend class Light;
    friend class ParticleSystem;
    friend class Renderer;
    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<Light*> _lights;
    std::vector<ParticleSystem*> _particles;
};

}  // namespace engine
