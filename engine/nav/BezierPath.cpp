/*
 * Evaluates chains of cubic beziers by distance travelled instead of by raw curve parameter.
 * BuildTable samples the segments into a list of running distances; a query scales time to
 * distance, Wrap brings it into 0..length, Locate turns it into a segment and u, and the curve is
 * evaluated there. The closest-point search goes the other way, from a position to a distance. The
 * table and length are derived from the points, so code that sets _points must call BuildTable
 * before any query. Serde accepts either raw points or anchors and writes raw points.
 */
#include "engine/nav/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Spacing aimed at between table samples. A control polygon 2 units long gets about 40 samples,
// one 0.1 long is raised to the minimum of 16, and beyond about 51 units the cap holds and the
// spacing grows.
constexpr float kSampleSpacing = 0.05f;
constexpr int kMinSamples = 16;
constexpr int kMaxSamples = 1024;

// Open paths take 4, 7, 10 ... points and closed ones 3, 6, 9 ...; an empty list passes for both
// and makes a path without segments.
bool ValidCount(size_t count, bool closed) {
    // One point is a path of length 0 standing there (a line of one slot).
    if (count == 0 || (count == 1 && !closed)) return true;
    return closed ? count >= 3 && count % 3 == 0 : count >= 4 && count % 3 == 1;
}

}  // namespace

BezierPath::BezierPath(std::vector<glm::vec3> points, bool closed, PathSpace space)
    : _points(std::move(points)), _closed(closed), _space(space) {
    if (!ValidCount(_points.size(), _closed))
        throw std::invalid_argument(std::string("a ") + (closed ? "closed" : "open") + " bezier path needs " +
                                    (closed ? "3n" : "1 or 3n + 1") + " points (anchor, handle, handle, anchor ...), got " +
                                    std::to_string(_points.size()));
    BuildTable();
}

BezierPath BezierPath::FromAnchors(const std::vector<glm::vec3>& anchors, bool closed, PathSpace space) {
    const size_t n = anchors.size();
    if (n == 0) throw std::invalid_argument("a bezier path needs at least one anchor");
    // A lone anchor is built open even if a closed path was asked for, because ValidCount refuses
    // one closed point.
    if (n == 1) return BezierPath({anchors.front()}, false, space);
    // On a closed path the index wraps: with 4 anchors, -1 gives (-1 + 4) % 4 = 3. The extra
    // addition is needed because % keeps the sign of a negative operand.
    auto anchor = [&](long i) {
        if (closed) return anchors[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        return anchors[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    // Catmull-Rom tangents; the ends of an open path aim at their neighbour.
    auto tangent = [&](long i) {
        if (!closed && i == 0) return anchor(1) - anchor(0);
        if (!closed && i == static_cast<long>(n) - 1) return anchor(i) - anchor(i - 1);
        return (anchor(i + 1) - anchor(i - 1)) * 0.5f;
    };
    std::vector<glm::vec3> points;
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        // A cubic's derivative at its end is three times the offset to the handle, so a third of
        // the tangent goes into each handle. Anchors at x = 0 and 3 have tangent 3, which puts the
        // handles at 1 and 2: an evenly paced straight line.
        points.push_back(anchor(i));
        points.push_back(anchor(i) + tangent(i) / 3.0f);
        points.push_back(anchor(i + 1) - tangent(i + 1) / 3.0f);
    }
    // A closed path omits this point, since Controls wraps its last segment round to the first
    // one.
    if (!closed) points.push_back(anchors.back());
    return BezierPath(std::move(points), closed, space);
}

// 3n + 1 open points and 3n closed ones both make n segments.
size_t BezierPath::segmentCount() const { return _points.size() / 3; }
// An open path has one anchor more than segments: 7 points make 2 segments and 3 anchors, a single
// point 0 segments and 1 anchor.
size_t BezierPath::anchorCount() const { return _points.empty() ? 0 : (_closed ? _points.size() / 3 : _points.size() / 3 + 1); }

// The segment must be below segmentCount(); nothing checks it here. The modulo matters only for
// the last closed segment: with 6 points, segment 1 uses points 3, 4, 5 and 0.
std::array<glm::vec3, 4> BezierPath::Controls(size_t segment) const {
    const size_t i = segment * 3;
    return {_points[i], _points[i + 1], _points[i + 2], _points[(i + 3) % _points.size()]};
}

glm::vec3 BezierPath::SegmentPoint(size_t segment, float u) const {
    const auto [p0, p1, p2, p3] = Controls(segment);
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

glm::vec3 BezierPath::SegmentDerivative(size_t segment, float u) const {
    const auto [p0, p1, p2, p3] = Controls(segment);
    const float v = 1.0f - u;
    // This is the rate of change per unit of u, not a unit vector; Direction normalizes it.
    return 3.0f * v * v * (p1 - p0) + 6.0f * v * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
}

BezierPath BezierPath::Transformed(const glm::mat4& toWorld) const {
    BezierPath out;
    out._points.reserve(_points.size());
    // With w = 1 the translation applies to handles and anchors alike. The table must be rebuilt
    // afterwards, because a scale in the matrix changes the distances.
    for (const glm::vec3& p : _points) out._points.emplace_back(toWorld * glm::vec4(p, 1.0f));
    out._closed = _closed;
    out._space = PathSpace::World;
    out.BuildTable();
    return out;
}

void BezierPath::BuildTable() {
    _table.clear();
    _length = 0;
    const size_t segments = segmentCount();
    // A path of no points or one point keeps an empty table and length 0, which the queries check
    // for.
    if (segments == 0) return;
    for (size_t s = 0; s < segments; ++s) {
        const auto [p0, p1, p2, p3] = Controls(s);
        // The control polygon is never shorter than its curve, so the sample count errs on the
        // fine side until the cap is reached.
        const float hull = glm::distance(p0, p1) + glm::distance(p1, p2) + glm::distance(p2, p3);
        const int samples = std::clamp(static_cast<int>(std::ceil(hull / kSampleSpacing)), kMinSamples, kMaxSamples);
        // Later segments skip k = 0, the same point as u = 1 of the segment before. Locate relies
        // on this when it takes 0 as the starting u across a segment border.
        for (int k = (s == 0 ? 0 : 1); k <= samples; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(samples);
            const glm::vec3 p = SegmentPoint(s, u);
            // Distances add up straight chords, so the stored length is an approximation from
            // below that improves with more samples.
            if (!_table.empty()) _length += glm::distance(_table.back().position, p);
            _table.push_back({_length, static_cast<std::uint32_t>(s), u, p});
        }
    }
}

float BezierPath::Wrap(float distance, PathEnd end) const {
    // A zero length has to leave here, before fmod would divide by it.
    if (std::isnan(distance) || _length <= 0) return 0.0f;
    // fmod of an infinity is NaN, so infinite distances go to an end of the path in the looping
    // modes too.
    if (std::isinf(distance)) return distance > 0 ? _length : 0.0f;
    switch (end) {
        case PathEnd::Loop: {
            // fmod keeps the sign of the distance: on a path of length 10, -3 stays -3 and becomes
            // 7. A distance of exactly 10 gives 0, the start.
            float d = std::fmod(distance, _length);
            return d < 0 ? d + _length : d;
        }
        case PathEnd::Reverse: {
            // There and back is a period of twice the length. With length 10, 13 gives 20 - 13 =
            // 7, and -3 mirrors to 3.
            float d = std::fmod(std::abs(distance), 2.0f * _length);
            return d > _length ? 2.0f * _length - d : d;
        }
        case PathEnd::Stop:
        default:
            return std::clamp(distance, 0.0f, _length);
    }
}

void BezierPath::Locate(float distance, size_t& segment, float& u) const {
    // First sample at or beyond the distance.
    auto it = std::lower_bound(_table.begin(), _table.end(), distance,
                               [](const Sample& s, float d) { return s.distance < d; });
    // Returning here also ensures that the sample before `it`, read below, exists.
    if (it == _table.begin()) {
        segment = 0;
        u = 0;
        return;
    }
    // Reached when the distance lies beyond the last sample; the path's end is the answer.
    if (it == _table.end()) {
        segment = _table.back().segment;
        u = _table.back().u;
        return;
    }
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float span = b.distance - a.distance;
    const float f = span > 0 ? (distance - a.distance) / span : 0.0f;
    // Samples of one segment run 0..1; the first of a segment continues the last of the previous.
    const float ua = a.segment == b.segment ? a.u : 0.0f;
    segment = b.segment;
    // u is taken as linear in distance between two neighbouring samples. Between (distance 2, u
    // 0.4) and (distance 2.5, u 0.5), a query at 2.25 has f = 0.5 and gives u = 0.45.
    u = ua + (b.u - ua) * f;
}

glm::vec3 BezierPath::Direction(size_t segment, float u) const {
    glm::vec3 d = SegmentDerivative(segment, u);
    // The limit is on the squared length, so it catches derivatives shorter than 1e-6, which can't
    // be normalized reliably.
    if (glm::dot(d, d) < 1e-12f) {
        // A handle on its anchor: the curve still leaves along its next control point.
        const float a = std::max(u - 1e-3f, 0.0f), b = std::min(u + 1e-3f, 1.0f);
        d = SegmentPoint(segment, b) - SegmentPoint(segment, a);
    }
    // Coincident controls leave only rounding noise, which must not pass for a heading.
    if (glm::dot(d, d) < 1e-12f) return glm::vec3(0, 0, 1);
    return glm::normalize(d);
}

glm::vec3 BezierPath::GetPointAtDistance(float distance, PathEnd end) const {
    if (_points.empty()) return glm::vec3(0.0f);
    // A single point has no segment 0, so going on to SegmentPoint would read past the end of
    // _points.
    if (segmentCount() == 0) return _points.front();
    size_t segment;
    float u;
    Locate(Wrap(distance, end), segment, u);
    return SegmentPoint(segment, u);
}

glm::vec3 BezierPath::GetDirectionAtDistance(float distance, PathEnd end) const {
    if (segmentCount() == 0) return glm::vec3(0, 0, 1);
    size_t segment;
    float u;
    Locate(Wrap(distance, end), segment, u);
    return Direction(segment, u);
}

// A t outside 0..1 is left to Wrap: 1.25 with Loop lands a quarter of the way along.
glm::vec3 BezierPath::GetPointAtTime(float t, PathEnd end) const { return GetPointAtDistance(t * _length, end); }
glm::vec3 BezierPath::GetDirectionAtTime(float t, PathEnd end) const {
    return GetDirectionAtDistance(t * _length, end);
}

// Works in two stages: a linear scan over every chord finds the right stretch, then a search on
// the real curve refines it. The cost therefore grows with the table size on each call.
float BezierPath::GetClosestDistanceAlongPath(const glm::vec3& point) const {
    if (_table.size() < 2) return 0;
    // The nearest chord of the table, then the curve itself around it.
    size_t best = 0;
    float bestD2 = INFINITY, bestF = 0;
    for (size_t i = 0; i + 1 < _table.size(); ++i) {
        const glm::vec3 a = _table[i].position, ab = _table[i + 1].position - a;
        const float len2 = glm::dot(ab, ab);
        // The point is projected onto the chord and held between its ends. Coincident samples have
        // len2 = 0 and use the chord's start instead of dividing by zero.
        const float f = len2 > 0 ? std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 q = a + ab * f;
        const float d2 = glm::dot(point - q, point - q);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = i;
            bestF = f;
        }
    }
    // Golden-section search over the distances of the neighbouring chords.
    float lo = _table[best > 0 ? best - 1 : 0].distance;
    // Chord `best` runs from sample best to best + 1, so the bracket reaches one chord further on
    // both sides, held within the table.
    float hi = _table[std::min(best + 2, _table.size() - 1)].distance;
    auto cost = [&](float d) {
        size_t s;
        float u;
        Locate(d, s, u);
        const glm::vec3 q = SegmentPoint(s, u);
        return glm::dot(point - q, point - q);
    };
    // With this ratio one of the two probes can be reused after each cut, so a pass costs one new
    // evaluation. Thirty passes shrink the bracket to about 5e-7 of its first width.
    const float ratio = 0.618034f;
    float x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    float f1 = cost(x1), f2 = cost(x2);
    for (int i = 0; i < 30 && hi - lo > 1e-6f; ++i) {
        // The nearer probe tells which end to drop: if x1 is nearer, the minimum is sought in
        // lo..x2 and the old x1 serves as the new x2.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = cost(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = cost(x2);
        }
    }
    const float refined = (lo + hi) * 0.5f;
    const float chord = _table[best].distance + (_table[best + 1].distance - _table[best].distance) * bestF;
    // The search assumes a single dip in the bracket. Where the curve has more, it may settle on a
    // worse one, so the chord's estimate is kept as a competitor.
    return cost(refined) <= cost(chord) ? refined : chord;
}

float BezierPath::GetClosestTimeOnPath(const glm::vec3& point) const {
    return _length > 0 ? GetClosestDistanceAlongPath(point) / _length : 0.0f;
}

glm::vec3 BezierPath::GetClosestPointOnPath(const glm::vec3& point) const {
    return GetPointAtDistance(GetClosestDistanceAlongPath(point));
}

void Serde<BezierPath>::Read(const Json& j, BezierPath& out, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected a bezier path object, got ") + JsonTypeName(j));
    std::vector<glm::vec3> points, anchors;
    bool hasPoints = false, hasAnchors = false, closed = false;
    int space = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ReadContext::Scope key(ctx, it.key());
        if (it.key() == "points") {
            Serde<std::vector<glm::vec3>>::Read(it.value(), points, ctx);
            hasPoints = true;
        } else if (it.key() == "anchors") {
            Serde<std::vector<glm::vec3>>::Read(it.value(), anchors, ctx);
            hasAnchors = true;
        } else if (it.key() == "closed") {
            Serde<bool>::Read(it.value(), closed, ctx);
        } else if (it.key() == "space") {
            Serde<int>::Read(it.value(), space, ctx);
            // Checked before the cast below, so that only the two declared PathSpace values are
            // made.
            if (space != 0 && space != 1) ctx.Fail("expected 0 (world) or 1 (local)");
        } else {
            ctx.Fail("unknown key; expected points, anchors, closed or space");
        }
    }
    if (hasPoints && hasAnchors) ctx.Fail("a bezier path has either points or anchors, not both");
    const auto pathSpace = static_cast<PathSpace>(space);
    if (hasAnchors) {
        ReadContext::Scope key(ctx, "anchors");
        if (anchors.empty()) ctx.Fail("expected at least one anchor");
        out = BezierPath::FromAnchors(anchors, closed, pathSpace);
        return;
    }
    // Checking here ties a bad count to the "points" key; the constructor would throw a plain
    // std::invalid_argument. An object with neither list has count 0 and reads as an empty path.
    if (!ValidCount(points.size(), closed)) {
        ReadContext::Scope key(ctx, "points");
        ctx.Fail(std::string("expected ") + (closed ? "3n" : "1 or 3n + 1") +
                 " points (anchor, handle, handle, anchor ...), got " + std::to_string(points.size()));
    }
    out = BezierPath(std::move(points), closed, pathSpace);
}

Json Serde<BezierPath>::Write(const BezierPath& path, WriteContext& ctx) {
    Json out = Json::object();
    // A path read from anchors is written with its computed handles, so the anchor form does not
    // survive a round trip.
    out["points"] = Serde<std::vector<glm::vec3>>::Write(path.points(), ctx);
    out["closed"] = path.closed();
    out["space"] = static_cast<int>(path.space());
    return out;
}

}  // namespace engine
