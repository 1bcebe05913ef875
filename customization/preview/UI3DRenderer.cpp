/*
 * Prepares a texture that a camera draws into and a UI image shows, then swaps which template
 * instance is visible to that camera. Awake builds the texture; SetRenderObject looks up or
 * creates the instance, hides the previous one and switches camera and image on, while clearing
 * switches them off and keeps the instances for reuse. The camera's culling mask and the
 * instances' layer come from the same wrapped index, which is what lets the camera see them.
 */
#include "customization/preview/UI3DRenderer.h"

#include "engine/core/ObjectBuilder.h"
#include "engine/physics/LayerMask.h"

namespace ZanthGames::Monetization {

namespace {
// Layers run 0..31; any other index wraps, for the mask and the instances alike.
int WrappedLayer(int layer) { return ((layer % 32) + 32) % 32; }

// Each object carries its own layer, so setting just the root would leave children on other layers
// outside the camera's mask.
void SetLayerRecursively(engine::Transform& transform, int layer) {
    transform.gameObject().SetLayer(layer);
    for (engine::Transform* child : transform.children()) SetLayerRecursively(*child, layer);
}
}  // namespace

void UI3DRenderer::Awake() { CreateRT(); }

void UI3DRenderer::CreateRT() {
    // Colour only: the camera's pass brings its own depth buffer.
    _renderTexture = std::make_unique<engine::RenderTexture>(RenderTextureSize.x, RenderTextureSize.y, 0,
                                                             engine::RenderTextureFormat::ARGB32);
    _renderTexture->SetUseMipMap(false);
    _renderTexture->SetWrapMode(engine::TextureWrapMode::Clamp);
    _renderTexture->SetFilterMode(engine::FilterMode::Bilinear);
    _renderTexture->SetAnisoLevel(0);
    if (_camera) {
        _camera->SetTargetTexture(_renderTexture.get());
        // The shift is unsigned so that layer 31 reaches the top bit without signed overflow; an
        // index of 35 becomes layer 3 and -1 becomes layer 31.
        _camera->SetCullingMask(static_cast<std::int32_t>(1u << WrappedLayer(_renderingLayerMask)));
    }
    if (_renderImage) _renderImage->SetRuntimeTexture(_renderTexture.get());
}

engine::RenderTexture* UI3DRenderer::RenderTexture() {
    if (!_renderTexture) CreateRT();
    return _renderTexture.get();
}

void UI3DRenderer::SetRenderObject(const engine::Template* prefab) {
    if (!prefab) {
        ClearRenderObject();
        return;
    }
    if (!_templateToInstanceMapping) _templateToInstanceMapping = std::make_unique<InstanceMap>();
    // Indexing adds an empty entry for a template seen for the first time, which the check below
    // treats like a destroyed instance.
    engine::Ref<engine::GameObject>& slot = (*_templateToInstanceMapping)[prefab];
    if (!slot) {
        // Made once per template; an instance destroyed from outside is made again.
        engine::GameObject& instance = engine::Instantiate(*prefab, _templatesParent.get());
        SetLayerRecursively(instance.transform(), WrappedLayer(_renderingLayerMask));
        slot.Reset(&instance);
    }
    engine::GameObject* next = slot.get();
    // Showing the same template twice must not switch its instance off, hence the comparison.
    if (engine::GameObject* previous = _activeTemplateInstance.get(); previous && previous != next)
        previous->SetActive(false);
    _activeTemplateInstance.Reset(next);
    next->SetActive(true);
    if (_camera) _camera->SetEnabled(true);
    if (_renderImage) _renderImage->SetEnabled(true);
}

void UI3DRenderer::ClearRenderObject() {
    if (engine::GameObject* active = _activeTemplateInstance.get()) active->SetActive(false);
    _activeTemplateInstance.Reset(nullptr);
    if (_camera) _camera->SetEnabled(false);
    // A texture no camera draws into any more shows whatever it last held.
    if (_renderImage) _renderImage->SetEnabled(false);
}

std::vector<std::pair<int, std::string>> UI3DRenderer::GetLayerOptions() {
    std::vector<std::pair<int, std::string>> options;
    for (int layer = 0; layer < 32; ++layer) {
        std::string name = engine::LayerMask::LayerToName(layer);
        if (!name.empty()) options.emplace_back(layer, std::move(name));
    }
    return options;
}

}  // namespace ZanthGames::Monetization
