/*
 * Points at the mesh to draw with a raw pointer, which refers either to a shared mesh or to the
 * one held in _owned; mesh() moves from the first case to the second by copying.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    _mesh = mesh;
    // Handing back the owned mesh itself must not free it.
    if (_owned && mesh != _owned.get()) _owned.reset();
}

void MeshFilter::SetOwnedMesh(std::unique_ptr<Mesh> mesh) {
    _owned = std::move(mesh);
    _mesh = _owned.get();
}

Mesh* MeshFilter::mesh() {
    if (_owned || !_mesh) return _mesh;
    auto copy = std::make_unique<Mesh>();
    copy->SetVertices(_mesh->vertices());
    copy->SetNormals(_mesh->normals());
    copy->SetUV(_mesh->uv());
    copy->SetColors(_mesh->colors());
    copy->SetSubMeshes(_mesh->indices(), _mesh->subMeshes());
    for (const BlendShape& shape : _mesh->blendShapes()) copy->AddBlendShape(shape);
    copy->SetName(_mesh->name() + " Instance");
    SetOwnedMesh(std::move(copy));
    return _mesh;
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.Field("_mesh", &MeshFilter::_mesh); }

}  // namespace engine
