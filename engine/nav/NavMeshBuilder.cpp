/*
 * Turns tagged triangles into one Detour tile. NavBuildGeometry collects triangles wound to face
 * the right way, and NavAreaVolume::FromBox flattens a box to a footprint and a height range.
 * BuildNavMeshData checks the input, then runs Recast's stages in a fixed order, each reading the
 * one before: height field, filters, compact field, area marking, erosion, regions, contours,
 * polygons and detail mesh. A failure at any stage returns a result with empty data and the reason
 * in error.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>

#include "engine/nav/NavAreas.h"

namespace engine {

namespace {

// Recast areas: 0 blocks, 1..16 are our areas 0..15 shifted by one.
unsigned char ToRecastArea(int area) {
    // Areas outside the table block, just as the not-walkable one does. The shift keeps area 0
    // apart from RC_NULL_AREA: area 3 goes in as 4, and the bake subtracts the 1 again at the end.
    if (area < 0 || area >= NavAreaTable::kCount || area == NavAreaTable::kNotWalkable) return RC_NULL_AREA;
    return static_cast<unsigned char>(area + 1);
}

// Keeps the first error Recast reports, for the bake's message.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) {}
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Later errors are dropped, since they often just follow from the first.
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
    }
};

// Recast's objects must go back through its own free functions. One overload per type lets a
// single deleter serve them all, so every early return in the bake releases what was built so far.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastFree>;

const glm::vec3 kCubeCorners[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f},
                                   {-0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                   {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
// Corners run around each face, so the diagonal from the first to the third splits it in two.
// Their direction doesn't matter, because AddOutwardTriangle settles the winding.
const int kCubeFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 0, 4, 7}};

glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// Convex hull of points in the plane (monotone chain), without collinear points.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    // The chain needs points ordered by x, then y; sorting also brings duplicates together, which
    // std::unique relies on.
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t k = 0;
    // Lower chain: a cross product of zero or less means a right turn or a straight line, so the
    // middle point goes. For (0,0), (1,0), (2,0) it is 0 and (1,0) is dropped.
    for (const glm::vec2& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Upper chain, walked back from the last point but one. The bound `lower` stops it from
    // popping the finished lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The walk ends by adding the first point again, so the last entry is cut: a unit square ends
    // with k = 5 and keeps 4 corners. Points all on one line leave 2, which the bake skips as a
    // footprint.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

// Gives each triangle its own three vertices, and grows indices and areas together: the bake
// refuses geometry without exactly three indices per area.
void NavBuildGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
    areas.push_back(area);
}

void NavBuildGeometry::AddOutwardTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                          const glm::vec3& inside, int area) {
    // The normal is compared with the direction from `inside` to the triangle's centre. A negative
    // product means the face looks inward, and swapping b and c turns it round.
    const glm::vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0) AddTriangle(a, c, b, area);
    else AddTriangle(a, b, c, area);
}

void NavBuildGeometry::AddBox(const glm::mat4& unitToWorld, int area) {
    glm::vec3 world[8];
    for (int i = 0; i < 8; ++i) world[i] = Apply(unitToWorld, kCubeCorners[i]);
    // The transformed centre stays inside the box under rotation, uneven scale and mirroring, so
    // the faces come out right even for a matrix that flips winding.
    const glm::vec3 center = Apply(unitToWorld, glm::vec3(0.0f));
    for (const auto& face : kCubeFaces) {
        AddOutwardTriangle(world[face[0]], world[face[1]], world[face[2]], center, area);
        AddOutwardTriangle(world[face[0]], world[face[2]], world[face[3]], center, area);
    }
}

void NavBuildGeometry::AddQuad(const glm::mat4& unitToWorld, int area) {
    const glm::vec3 a = Apply(unitToWorld, {-0.5f, 0, -0.5f});
    const glm::vec3 b = Apply(unitToWorld, {0.5f, 0, -0.5f});
    const glm::vec3 c = Apply(unitToWorld, {0.5f, 0, 0.5f});
    const glm::vec3 d = Apply(unitToWorld, {-0.5f, 0, 0.5f});
    // "Inside" is below the face, so the quad faces the matrix's +Y.
    const glm::vec3 below = Apply(unitToWorld, {0, -1, 0});
    // With an identity matrix a, b, c has its normal along -Y, while the direction from `below` is
    // +Y; the product is negative, so the triangle is stored as a, c, b and faces up.
    AddOutwardTriangle(a, b, c, below, area);
    AddOutwardTriangle(a, c, d, below, area);
}

NavAreaVolume NavAreaVolume::FromBox(const glm::mat4& unitToWorld, int area) {
    NavAreaVolume volume;
    volume.area = area;
    std::vector<glm::vec2> footprint;
    volume.minY = INFINITY;
    volume.maxY = -INFINITY;
    // All eight corners count, so a tilted box becomes an upright prism around it: the hull of its
    // shadow in X and Z, from its lowest to its highest corner. It can cover more ground than the
    // box itself.
    for (const glm::vec3& corner : kCubeCorners) {
        const glm::vec3 p = Apply(unitToWorld, corner);
        footprint.emplace_back(p.x, p.z);
        volume.minY = std::min(volume.minY, p.y);
        volume.maxY = std::max(volume.maxY, p.y);
    }
    volume.footprint = ConvexHull(std::move(footprint));
    return volume;
}

NavBakeResult BuildNavMeshData(const NavBuildSettings& s, const NavBuildGeometry& geometry,
                               const std::vector<NavAreaVolume>& volumes) {
    NavBakeResult result;
    // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
    if (!(s.agentRadius >= 0) || !(s.agentHeight > 0) || !(s.agentMaxClimb >= 0) || !(s.agentMaxSlope >= 0)) {
        result.error = "the agent's radius, height, climb and slope must be positive";
        return result;
    }
    // The default radius of 0.5 gives cells about 0.167 wide and 0.083 high. The 0.05 minimum
    // keeps a radius of 0 from giving cells of no size.
    const float cs = s.cellSize > 0 ? s.cellSize : std::max(s.agentRadius / 3.0f, 0.05f);
    const float ch = s.cellHeight > 0 ? s.cellHeight : cs * 0.5f;
    const size_t triangles = geometry.triangleCount();
    if (triangles == 0 || geometry.indices.size() != triangles * 3) {
        result.error = "there is no geometry to bake";
        return result;
    }

    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (const glm::vec3& v : geometry.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const int nverts = static_cast<int>(geometry.vertices.size());
    // Checked here because the slope test below and Recast's rasterizer both read vertices through
    // these indices.
    for (int index : geometry.indices)
        if (index < 0 || index >= nverts) {
            result.error = "a triangle names a vertex that doesn't exist";
            return result;
        }

    // Slope and area per triangle, as Recast's own walkable test would decide.
    const float walkableNormalY = std::cos(std::min(s.agentMaxSlope, 90.0f) / 180.0f * 3.14159265f);
    std::vector<unsigned char> areas(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        const glm::vec3& a = geometry.vertices[static_cast<size_t>(geometry.indices[t * 3])];
        const glm::vec3& b = geometry.vertices[static_cast<size_t>(geometry.indices[t * 3 + 1])];
        const glm::vec3& c = geometry.vertices[static_cast<size_t>(geometry.indices[t * 3 + 2])];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // At 45 degrees the normal's y must exceed about 0.707. A triangle without area has len 0;
        // testing that first avoids the division and makes it block.
        const bool walkable = len > 0 && n.y / len > walkableNormalY;
        areas[t] = walkable ? ToRecastArea(geometry.areas[t]) : RC_NULL_AREA;
    }

    float bmin[3], bmax[3];
    rcCalcBounds(verts.data(), nverts, bmin, bmax);
    bmax[1] += s.agentHeight;
    // Span tops round up to whole cells above bmin: starting the grid on a
    // cell boundary (just below) keeps ground at y = 0 at 0, not a cell above.
    bmin[1] = (std::floor(bmin[1] / ch) - 1.0f) * ch + 1e-3f;
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cs, &gw, &gh);
    // Widened before multiplying, since the product of two ints could overflow. At the default
    // cell size the limit equals a square of about 683 m a side.
    if (static_cast<long long>(gw) * gh > 4096LL * 4096LL) {
        result.error = "the level is too large for the cell size (" + std::to_string(gw) + " x " +
                       std::to_string(gh) + " cells)";
        return result;
    }

    // Height and radius round up and climb rounds down, so the grid doesn't grant an agent more
    // than its settings allow. With the defaults that is 24, 3 and 4 cells (0.4 / 0.083 = 4.8).
    // The 1e-4 absorbs float error that could otherwise turn 24 into 25.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch - 1e-4f));
    const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch + 1e-4f));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs - 1e-4f));
    const int minRegionCells = static_cast<int>(s.minRegionArea / (cs * cs));
    const int mergeRegionCells = 400;
    const int maxEdgeLen = static_cast<int>(12.0f / cs);

    BuildContext ctx;
    // Captures by reference, so the message includes an error Recast logs after this point.
    auto fail = [&](const char* step) {
        result.error = std::string(step) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError);
        return result;
    };

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, gw, gh, bmin, bmax, cs, ch))
        return fail("could not create the height field");
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, geometry.indices.data(), areas.data(),
                              static_cast<int>(triangles), *solid, walkableClimb))
        return fail("could not rasterize the geometry");
    // This filter can make spans walkable again, so it runs before the ledge filter, whose result
    // it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf))
        return fail("could not build the compact height field");
    // The compact field holds what later stages need, so the large height field is freed early.
    solid.reset();

    // Volumes mark before erosion, so a "Not Walkable" volume keeps agents a radius away.
    for (const NavAreaVolume& volume : volumes) {
        if (volume.footprint.size() < 3) continue;
        // Recast wants x, y, z triples but takes the height range separately, so y is just filler.
        // It leaves spans that are already blocked alone: a volume can't open blocked ground, nor
        // can a later volume undo a not-walkable one.
        std::vector<float> poly;
        for (const glm::vec2& p : volume.footprint) poly.insert(poly.end(), {p.x, 0.0f, p.y});
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(volume.footprint.size()), volume.minY, volume.maxY,
                             ToRecastArea(volume.area), *chf);
    }
    // Pulls the walkable edge in by the radius, 3 cells or 0.5 m by default, so that later queries
    // can treat the agent as a point.
    if (walkableRadius > 0 && !rcErodeWalkableArea(&ctx, walkableRadius, *chf))
        return fail("could not erode the walkable area");
    // Region building reads this field, so it must be computed after marking and erosion have
    // settled the areas.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("could not build the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, minRegionCells, mergeRegionCells)) return fail("could not build regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, 1.3f, maxEdgeLen, *contours))
        return fail("could not build contours");
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *mesh))
        return fail("could not build polygons");
    // Samples heights every 6 cells, about 1 m by default, and allows one cell height of error. It
    // still reads the compact field, which therefore has to live this long.
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cs * 6.0f, ch, *detail))
        return fail("could not build the detail mesh");
    // Detour refuses a mesh without polygons; testing here gives that case its own message.
    if (mesh->npolys == 0) {
        result.error = "no walkable ground was found";
        return result;
    }

    // Detour areas are ours again; each polygon's flags hold its area's mask bit.
    for (int i = 0; i < mesh->npolys; ++i) {
        // Regions form on walkable spans alone, so the area is at least 1 before the subtraction.
        // A stored 4 becomes area 3 with flag 8, and area 15 takes the top bit of the 16-bit
        // flags.
        const int area = static_cast<int>(mesh->areas[i]) - 1;
        mesh->areas[i] = static_cast<unsigned char>(area);
        mesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params;
    // Zeroed because the fields not set below, such as off-mesh links and tile position, must read
    // as none or 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts given to Recast.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // Taken from the mesh, because its vertices are stored as cell offsets from its own bmin.
    std::copy(mesh->bmin, mesh->bmin + 3, params.bmin);
    std::copy(mesh->bmax, mesh->bmax + 3, params.bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        result.error = "could not create the navigation mesh data (too many vertices for one tile?)";
        return result;
    }
    // Copied into the result's vector, since Detour's buffer has to be released with dtFree.
    result.data.assign(data, data + size);
    dtFree(data);
    result.polygonCount = mesh->npolys;
    return result;
}

}  // namespace engine
