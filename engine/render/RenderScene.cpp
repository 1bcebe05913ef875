/*
 * Finds the running engine's render scene and lists its cameras in drawing order.
 */
#include "engine/render/RenderScene.h"

#include "engine/render/Camera.h"

namespace engine {

RenderScene* RenderScene::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Module<RenderScene>() : nullptr;
}

RenderScene* RenderScene::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindModule<RenderScene>() : nullptr;
}

std::vector<Camera*> RenderScene::SortedCameras() const {
    // Sorting a copy keeps _cameras in enable order, which the stable sort then uses to settle
    // equal depths.
    std::vector<Camera*> sorted = _cameras;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return sorted;
}

}  // namespace engine
