#pragma once
// Renderers draw a mesh with materials, one per submesh: MeshRenderer takes
// the mesh from the MeshFilter on its object, SkinnedMeshRenderer holds its
// own mesh and blend-shape weights (morphing faces and clothes).
// sharedMaterials() are the assets; materials() hands out this renderer's
// own instances, made once on first use, so a recolour stays local.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
    const std::vector<Material*>& sharedMaterials() const { return _materials; }
    void SetSharedMaterial(Material* m);
    void SetSharedMaterials(std::vector<Material*> materials);
    // This renderer's instance of the first material (made on first use).
    Material* material();
    // Instances of every material; assigning shared materials later drops them.
    const std::vector<Material*>& materials();
    void SetMaterials(std::vector<std::unique_ptr<Material>> instances);

    ShadowCastingMode shadowCastingMode() const { return _castShadows; }
    void SetShadowCastingMode(ShadowCastingMode m) { _castShadows = m; }
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool r) { _receiveShadows = r; }

    // The mesh drawn, or null.
    virtual Mesh* drawnMesh() const = 0;
    // World-space box around the mesh.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Renderer>& t);

protected:
    Renderer() = default;

private:
    std::vector<Material*> _materials;
    std::vector<std::unique_ptr<Material>> _instances;
    ShadowCastingMode _castShadows = ShadowCastingMode::On;
    bool _receiveShadows = true;
};

class MeshRenderer final : public Renderer {
public:
    Mesh* drawnMesh() const override;
    static void Reflect(TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>("Renderer"); }
};

class SkinnedMeshRenderer final : public Renderer {
public:
    Mesh* sharedMesh() const { return _mesh; }
    void SetSharedMesh(Mesh* mesh) { _mesh = mesh; }
    Mesh* drawnMesh() const override { return _mesh; }

    // Weights are in 0..100 as authored (values outside are applied as they are).
    // An index past the mesh's blend shapes is logged and ignored.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    const std::vector<float>& blendShapeWeights() const { return _blendShapeWeights; }
    bool hasActiveBlendShapes() const;

    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

private:
    Mesh* _mesh = nullptr;
    std::vector<float> _blendShapeWeights;
};

}  // namespace engine
