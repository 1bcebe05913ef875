#pragma once
// A path of cubic bezier segments: anchor, handle, handle, anchor, handle,
// handle, anchor ... (3n + 1 points; a closed path has 3n and its last
// segment returns to the first anchor). An arc-length table makes "time"
// (0 at the start, 1 at the end) and distance along the path uniform in
// length, whatever the handles do. A single point (or coincident points) is
// a path of length 0: every distance gives that point, facing +Z.
//
// In scene files:
//   {"points": [[0,0,0], [1,0,0], [2,0,0], [3,0,0]], "closed": false, "space": 0}
// or, with smooth handles made for you,
//   {"anchors": [[0,0,0], [3,0,0], [3,0,3]]}
// "space" is 0 for world coordinates, 1 for the owning object's (SplinePath).
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Serde.h"

namespace engine {

enum class PathSpace { World = 0, Local = 1 };
// What a time or distance beyond the ends means.
enum class PathEnd { Stop, Loop, Reverse };

class BezierPath {
public:
    BezierPath() = default;
    // Throws std::invalid_argument unless there are 1 or 3n + 1 points (3n when closed), n >= 1.
    explicit BezierPath(std::vector<glm::vec3> points, bool closed = false, PathSpace space = PathSpace::World);
    // Through the anchors with smooth (Catmull-Rom) handles; two anchors give a straight line, one a point.
    static BezierPath FromAnchors(const std::vector<glm::vec3>& anchors, bool closed = false,
                                  PathSpace space = PathSpace::World);

    const std::vector<glm::vec3>& points() const { return _points; }
    bool closed() const { return _closed; }
    PathSpace space() const { return _space; }
    bool empty() const { return _points.empty(); }
    size_t segmentCount() const;
    size_t anchorCount() const;

    // The bezier of one segment at its own parameter u in 0..1.
    glm::vec3 SegmentPoint(size_t segment, float u) const;
    glm::vec3 SegmentDerivative(size_t segment, float u) const;

    // The same curve carried by an affine matrix (exact for beziers), in world space.
    BezierPath Transformed(const glm::mat4& toWorld) const;

    float length() const { return _length; }
    glm::vec3 GetPointAtTime(float t, PathEnd end = PathEnd::Stop) const;
    // Unit tangent, pointing toward the path's end.
    glm::vec3 GetDirectionAtTime(float t, PathEnd end = PathEnd::Stop) const;
    glm::vec3 GetPointAtDistance(float distance, PathEnd end = PathEnd::Stop) const;
    glm::vec3 GetDirectionAtDistance(float distance, PathEnd end = PathEnd::Stop) const;

    // The distance along the path of its point nearest to `point`.
    float GetClosestDistanceAlongPath(const glm::vec3& point) const;
    float GetClosestTimeOnPath(const glm::vec3& point) const;
    glm::vec3 GetClosestPointOnPath(const glm::vec3& point) const;

private:
    struct Sample {
        float distance;
        std::uint32_t segment;
        float u;
        glm::vec3 position;
    };
    // The segment's anchor, handle, handle and next anchor.
    std::array<glm::vec3, 4> Controls(size_t segment) const;
    void BuildTable();
    float Wrap(float distance, PathEnd end) const;
    // Segment and parameter at a distance already within 0..length.
    void Locate(float distance, size_t& segment, float& u) const;
    glm::vec3 Direction(size_t segment, float u) const;

    std::vector<glm::vec3> _points;
    bool _closed = false;
    PathSpace _space = PathSpace::World;
    std::vector<Sample> _table;
    float _length = 0;
};

template <> struct Serde<BezierPath> {
    static void Read(const Json& j, BezierPath& out, ReadContext& ctx);
    static Json Write(const BezierPath& path, WriteContext& ctx);
};

}  // namespace engine
