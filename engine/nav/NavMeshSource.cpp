/*
 * Turns one marked object into input for the navigation bake. AppendTo resolves the area name to
 * an index, builds a matrix from center, size and the object's transform, and passes both on as
 * geometry or as an area volume. Nothing is remembered between calls, so each bake sees the fields
 * and the transform as they are then.
 */
#include "engine/nav/NavMeshSource.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/nav/NavAreas.h"
#include "engine/platform/Log.h"

namespace engine {

void NavMeshSource::AppendTo(const NavAreaTable& areas, NavBuildGeometry& geometry,
                             std::vector<NavAreaVolume>& volumes) const {
    const int area = areas.NameToArea(_area);
    if (area < 0) {
        Log::Error("NavMeshSource on '" + gameObject().name() + "': no navigation area is named '" + _area +
                       "'; the source is left out of the navigation mesh",
                   this);
        return;
    }
    // Size is applied first, then center, then the object's matrix. With object scale 3, size 2
    // and center (0, 1, 0), the matrix scales by 6 and puts the middle 3 up the object's Y axis.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), _center);
    const glm::mat4& toWorld = transform().localToWorldMatrix();
    switch (_shape) {
        case NavMeshSourceShape::Box:
            geometry.AddBox(toWorld * glm::scale(local, _size), area);
            break;
        case NavMeshSourceShape::Quad:
            // size.y has no effect on a quad; the fixed 1 keeps the Y axis of the matrix from
            // collapsing.
            geometry.AddQuad(toWorld * glm::scale(local, glm::vec3(_size.x, 1.0f, _size.z)), area);
            break;
        case NavMeshSourceShape::Volume:
            volumes.push_back(NavAreaVolume::FromBox(toWorld * glm::scale(local, _size), area));
            break;
        default:
            Log::Error("NavMeshSource on '" + gameObject().name() + "': unknown shape " +
                           std::to_string(static_cast<int>(_shape)) + " (0 box, 1 quad, 2 volume)",
                       this);
    }
}

void NavMeshSource::Reflect(TypeBuilder<NavMeshSource>& t) {
    t.Field("shape", &NavMeshSource::_shape)
        .Field("size", &NavMeshSource::_size)
        .Field("center", &NavMeshSource::_center)
        .Field("area", &NavMeshSource::_area);
}

}  // namespace engine
