#pragma once
// Marks navigation geometry without physics: a box or a quad baked as ground
// or obstacle in its area, or a volume that gives its area to the walkable
// ground inside it. Sizes are in the object's space and scale with it; a
// quad lies in the object's XZ plane (at center.y) and faces its +Y.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

struct NavAreaTable;

enum class NavMeshSourceShape { Box = 0, Quad = 1, Volume = 2 };

class NavMeshSource final : public Behaviour {
public:
    NavMeshSourceShape shape() const { return _shape; }
    void SetShape(NavMeshSourceShape shape) { _shape = shape; }
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    // An area name of the navigation area table ("Walkable", "Not Walkable", ...).
    const std::string& area() const { return _area; }
    void SetArea(std::string area) { _area = std::move(area); }

    // Adds this source as it stands now; an unknown area name is logged and
    // the source left out.
    void AppendTo(const NavAreaTable& areas, NavBuildGeometry& geometry, std::vector<NavAreaVolume>& volumes) const;

    static void Reflect(TypeBuilder<NavMeshSource>& t);

private:
    NavMeshSourceShape _shape = NavMeshSourceShape::Box;
    glm::vec3 _size{1.0f};
    glm::vec3 _center{0.0f};
    std::string _area = "Walkable";
};

}  // namespace engine
