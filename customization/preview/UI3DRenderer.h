#pragma once
// Shows one 3D object at a time inside the UI: its own camera renders a
// layer only the preview uses into a texture that a raw image displays.
// Each template is instantiated once and reused; instances live as long as
// the renderer.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace ZanthGames::Monetization {

class UI3DRenderer : public engine::Behaviour {
public:
    // Makes the texture and points the camera and the raw image at it.
    void CreateRT();
    // Shows the template's instance (made on first use) and starts the
    // camera; null clears the preview, as an offer without a 3D visual needs.
    void SetRenderObject(const engine::Template* prefab);
    // Hides the shown instance and stops the camera.
    void ClearRenderObject();
    // The layers 0..31 that have a name, for the editor's choice of preview layer.
    static std::vector<std::pair<int, std::string>> GetLayerOptions();

    engine::GameObject* ActiveObject() const { return _activeTemplateInstance.get(); }
    engine::RenderTexture* RenderTexture();

    void Awake() override;

    glm::ivec2 RenderTextureSize{512, 512};

    static void Reflect(engine::TypeBuilder<UI3DRenderer>& t) {
        t.Field("_renderImage", &UI3DRenderer::_renderImage)
            .Field("RenderTextureSize", &UI3DRenderer::RenderTextureSize)
            .Field("_camera", &UI3DRenderer::_camera)
            .Field("_templatesParent", &UI3DRenderer::_templatesParent)
            .Field("_renderingLayerMask", &UI3DRenderer::_renderingLayerMask)
            .Method("ClearRenderObject", &UI3DRenderer::ClearRenderObject);
    }

private:
    engine::Ref<engine::RawImage> _renderImage;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _templatesParent;
    int _renderingLayerMask = 0;
    using InstanceMap = std::unordered_map<const engine::Template*, engine::Ref<engine::GameObject>>;
    std::unique_ptr<InstanceMap> _templateToInstanceMapping;
    engine::Ref<engine::GameObject> _activeTemplateInstance;
    // The camera and the raw image hold references that read as null once
    // the texture goes with the renderer.
    std::unique_ptr<engine::RenderTexture> _renderTexture;
};

}  // namespace ZanthGames::Monetization
