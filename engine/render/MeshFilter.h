#pragma once
// Holds the mesh a MeshRenderer on the same object draws. The mesh is
// shared (a built-in shape or a model asset) or owned (built at run time).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    Mesh* sharedMesh() const { return _mesh; }
    void SetSharedMesh(Mesh* mesh);
    // Gives the filter a mesh of its own (made at run time) and shows it.
    void SetOwnedMesh(std::unique_ptr<Mesh> mesh);
    // The filter's own copy of the mesh, made on first use from the shared
    // one, so editing it leaves other objects alone.
    Mesh* mesh();

    static void Reflect(TypeBuilder<MeshFilter>& t);

private:
    Mesh* _mesh = nullptr;
    std::unique_ptr<Mesh> _owned;
};

}  // namespace engine
