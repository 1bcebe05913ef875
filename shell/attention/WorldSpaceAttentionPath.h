#pragma once
// The ground path from a source object (the player) to a destination: a
// strip stretched along the ground between them whose scrolling texture
// keeps its density at any length.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class WorldSpaceAttentionPath : public engine::Behaviour {
public:
    // The material property that sets how often the texture repeats along the path.
    static constexpr const char* _materialScalePropId = "_ScrollingScale";

    void SetTarget(engine::Transform* destination);
    void ClearTarget();
    bool HasTarget() const { return static_cast<bool>(_destinationTransform); }
    engine::Material* PathMaterial() { return _pathRenderer ? _pathRenderer->material() : nullptr; }

    void Setup(engine::Transform* source, engine::Transform* path, engine::Transform* mesh,
               engine::MeshRenderer* renderer) {
        _sourceTransform.Reset(source);
        _pathTransform.Reset(path);
        _meshTransform.Reset(mesh);
        _pathRenderer.Reset(renderer);
    }
    void SetSource(engine::Transform* source) { _sourceTransform.Reset(source); }

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<WorldSpaceAttentionPath>& t) {
        t.Field("_sourceTransform", &WorldSpaceAttentionPath::_sourceTransform)
            .Field("_pathTransform", &WorldSpaceAttentionPath::_pathTransform)
            .Field("_meshTransform", &WorldSpaceAttentionPath::_meshTransform)
            .Field("_pathRenderer", &WorldSpaceAttentionPath::_pathRenderer)
            .Field("_scaleAdjustMultiplier", &WorldSpaceAttentionPath::_scaleAdjustMultiplier)
            .Field("_groundOffsetY", &WorldSpaceAttentionPath::_groundOffsetY);
    }

private:
    void SetShown(bool shown);
    void Stretch();

    engine::Ref<engine::Transform> _sourceTransform;
    engine::Ref<engine::Transform> _pathTransform;
    engine::Ref<engine::Transform> _meshTransform;
    engine::Ref<engine::MeshRenderer> _pathRenderer;
    float _scaleAdjustMultiplier = 1;
    float _groundOffsetY = 0.01f;
    float _scaleMultiplier = 1;
    engine::Ref<engine::Transform> _destinationTransform;
};
