/*
 * Keeps renderers listed in the render scene while they are enabled, and manages their materials
 * and world box. _materials holds what is drawn, which may mix shared assets and private
 * instances, while _instances owns only the private ones; materials() swaps the first kind for the
 * second. bounds() works on whatever mesh the subclass supplies through drawnMesh().
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderScene.h"

namespace engine {

Renderer::~Renderer() {
    // Find, not Current, because a renderer being destroyed must not make a new render scene;
    // Remove does nothing if OnDisable already took it out.
    if (auto* scene = RenderScene::Find()) RenderScene::Remove(scene->_renderers, this);
}

void Renderer::SetSharedMaterial(Material* m) {
    if (_materials.empty()) _materials.push_back(m);
    else _materials.front() = m;
}

void Renderer::SetSharedMaterials(std::vector<Material*> materials) { _materials = std::move(materials); }

Material* Renderer::material() {
    // This gives every slot its own instance, not only the first.
    const auto& list = materials();
    return list.empty() ? nullptr : list.front();
}

const std::vector<Material*>& Renderer::materials() {
    // Instances made earlier stay alive while the renderer does: a caller may still hold one.
    for (Material*& m : _materials) {
        const bool own = std::any_of(_instances.begin(), _instances.end(), [m](const auto& i) { return i.get() == m; });
        // The test of m matters: SetMaterials can store a null instance, which a null slot would
        // match and so stay empty.
        if (m && own) continue;
        _instances.push_back(m ? m->Clone() : std::make_unique<Material>());
        m = _instances.back().get();
    }
    return _materials;
}

void Renderer::SetMaterials(std::vector<std::unique_ptr<Material>> instances) {
    _materials.clear();
    for (auto& m : instances) {
        _materials.push_back(m.get());
        _instances.push_back(std::move(m));
    }
}

Bounds Renderer::bounds() const {
    Mesh* mesh = drawnMesh();
    if (!mesh) return {transform().position(), glm::vec3(0)};
    const Bounds local = mesh->bounds();
    const glm::mat4& m = transform().localToWorldMatrix();
    // Box of the transformed box: centre moves, extents take the absolute matrix.
    const glm::vec3 centre = glm::vec3(m * glm::vec4(local.center, 1));
    glm::vec3 extents(0);
    // With a quarter turn about Y, extents (1, 2, 3) become (3, 2, 1); without the absolute value
    // the -1 in the matrix would make one of them negative.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) extents[row] += std::abs(m[col][row]) * local.extents[col];
    return {centre, extents};
}

void Renderer::OnEnable() {
    if (auto* scene = RenderScene::Current()) RenderScene::Add(scene->_renderers, this);
}

void Renderer::OnDisable() {
    if (auto* scene = RenderScene::Find()) RenderScene::Remove(scene->_renderers, this);
}

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Field("_materials", &Renderer::_materials)
        .Field("_castShadows", &Renderer::_castShadows)
        .Field("_receiveShadows", &Renderer::_receiveShadows);
}

Mesh* MeshRenderer::drawnMesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _blendShapeWeights.size()) return 0;
    return _blendShapeWeights[index];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    const int count = _mesh ? _mesh->blendShapeCount() : 0;
    if (index < 0 || index >= count) {
        Log::Warning("Blend shape index " + std::to_string(index) + " is out of range on '" + gameObject().name() +
                         "' (the mesh has " + std::to_string(count) + ")",
                     this);
        return;
    }
    // The list grows to the mesh's full count at once: setting index 3 of 5 on an empty list
    // leaves five weights, the other four 0.
    if (_blendShapeWeights.size() < static_cast<size_t>(count)) _blendShapeWeights.resize(count, 0.0f);
    _blendShapeWeights[index] = weight;
}

bool SkinnedMeshRenderer::hasActiveBlendShapes() const {
    // Negative weights count as active too.
    for (float w : _blendShapeWeights)
        if (w != 0) return true;
    return false;
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Base<Renderer>("Renderer")
        .Field("_mesh", &SkinnedMeshRenderer::_mesh)
        .Field("_blendShapeWeights", &SkinnedMeshRenderer::_blendShapeWeights);
}

}  // namespace engine
