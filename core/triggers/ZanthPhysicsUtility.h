#pragma once
// Which components of a kind lie within a sphere or a cone, and the nearest
// of them, without allocating: one shared buffer of overlapping colliders,
// walked lazily. Results hold until the next query starts, so finish (or
// copy) one walk before beginning another.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

class ZanthPhysicsUtility {
public:
    static constexpr int OverlapBufferSize = 256;

    template <class T> struct Positioned {
        glm::vec3 Position{0.0f};  // the collider's transform, in world space
        T* Value = nullptr;
    };

    // Accepts every component.
    struct AcceptAll {
        template <class T> bool operator()(const T&) const { return true; }
    };

    // The colliders overlapping the sphere, in the physics engine's order; at
    // most OverlapBufferSize, the rest dropped. Trigger colliders are seen as
    // the physics settings say.
    static std::span<engine::Collider* const> OverlapSphereNonAlloc(const glm::vec3& center, float radius,
                                                                    std::uint32_t layerMask);

    // A lazy walk of the buffer: the query runs when iteration begins; each
    // step yields the next collider whose object has a T passing the selector
    // (and, for a cone, lying within half the cone's angle of `forward`).
    template <class T, class Selector> class PositionedWalk;
    template <class Walk> class ValuesView;

    template <class T, class Selector = AcceptAll>
    static PositionedWalk<T, Selector> PositionedInsideOverlapSphereNonAlloc(const glm::vec3& center, float radius,
                                                                            std::uint32_t layerMask,
                                                                            Selector selector = {}) {
        return PositionedWalk<T, Selector>(center, radius, layerMask, std::move(selector), std::nullopt, 0);
    }
    template <class T, class Selector = AcceptAll>
    static PositionedWalk<T, Selector> PositionedInsideOverlapConeNonAlloc(const glm::vec3& center,
                                                                          const glm::vec3& forward, float radius,
                                                                          float angle, std::uint32_t layerMask,
                                                                          Selector selector = {}) {
        return PositionedWalk<T, Selector>(center, radius, layerMask, std::move(selector), forward, angle * 0.5f);
    }
    template <class T, class Selector = AcceptAll>
    static auto InsideOverlapSphereNonAlloc(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                            Selector selector = {}) {
        return Values(PositionedInsideOverlapSphereNonAlloc<T>(center, radius, layerMask, std::move(selector)));
    }
    template <class T, class Selector = AcceptAll>
    static auto InsideOverlapConeNonAlloc(const glm::vec3& center, const glm::vec3& forward, float radius, float angle,
                                          std::uint32_t layerMask, Selector selector = {}) {
        return Values(
            PositionedInsideOverlapConeNonAlloc<T>(center, forward, radius, angle, layerMask, std::move(selector)));
    }

    // The nearest T, or null.
    template <class T, class Selector = AcceptAll>
    static T* ClosestInOverlapSphereNonAlloc(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                             Selector selector = {}) {
        return Closest(PositionedInsideOverlapSphereNonAlloc<T>(center, radius, layerMask, std::move(selector)),
                       center);
    }
    template <class T, class Selector = AcceptAll>
    static T* ClosestInOverlapConeNonAlloc(const glm::vec3& center, const glm::vec3& forward, float radius,
                                           float angle, std::uint32_t layerMask, Selector selector = {}) {
        return Closest(
            PositionedInsideOverlapConeNonAlloc<T>(center, forward, radius, angle, layerMask, std::move(selector)),
            center);
    }
    // Same result as ClosestInOverlapSphereNonAlloc.
    template <class T, class Selector = AcceptAll>
    static T* ClosestInOverlapSphereNonAllocWithSelector(const glm::vec3& center, float radius,
                                                         std::uint32_t layerMask, Selector selector = {}) {
        return ClosestInOverlapSphereNonAlloc<T>(center, radius, layerMask, std::move(selector));
    }

    // The Value nearest to `center` (squared distances; ties keep the
    // earlier entry), or null for an empty sequence.
    template <class Range> static auto Closest(Range&& positioned, const glm::vec3& center) {
        using Entry = std::remove_cvref_t<decltype(*std::begin(positioned))>;
        decltype(Entry::Value) best = nullptr;
        float bestSqrDistance = std::numeric_limits<float>::max();
        for (const auto& entry : positioned)
            if (CompareSqrDistance(entry.Position, center, bestSqrDistance)) best = entry.Value;
        return best;
    }

    template <class Walk> static ValuesView<std::remove_cvref_t<Walk>> Values(Walk&& positioned) {
        return ValuesView<std::remove_cvref_t<Walk>>(std::forward<Walk>(positioned));
    }

    // The angle between the vectors, in degrees, is at most halfAngle; a
    // vector of about zero length makes the angle 0.
    static bool TestHalfAngle(const glm::vec3& first, const glm::vec3& second, float halfAngle);
    // The squared distance is below minSqrDistance, which then becomes it.
    static bool CompareSqrDistance(const glm::vec3& first, const glm::vec3& second, float& minSqrDistance);

private:
    static std::span<engine::Collider* const> QueryBuffer(const glm::vec3& center, float radius,
                                                          std::uint32_t layerMask);
};

template <class T, class Selector>
class ZanthPhysicsUtility::PositionedWalk {
public:
    class iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = Positioned<T>;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        const Positioned<T>& operator*() const { return _current; }
        const Positioned<T>* operator->() const { return &_current; }
        iterator& operator++() {
            ++_index;
            Settle();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _index >= _colliders.size(); }

    private:
        friend class PositionedWalk;
        iterator(const PositionedWalk* walk, std::span<engine::Collider* const> colliders)
            : _walk(walk), _colliders(colliders) {
            Settle();
        }
        // Moves to the first acceptable entry at or after _index.
        void Settle() {
            for (; _index < _colliders.size(); ++_index) {
                engine::Collider* collider = _colliders[_index];
                if (!collider) continue;
                T* component = collider->gameObject().template GetComponent<T>();
                if (!component || !_walk->Selects(*component)) continue;
                const glm::vec3 position = collider->transform().position();
                if (_walk->_forward && !TestHalfAngle(*_walk->_forward, position - _walk->_center, _walk->_halfAngle))
                    continue;
                _current = {position, component};
                return;
            }
        }

        const PositionedWalk* _walk = nullptr;
        std::span<engine::Collider* const> _colliders;
        size_t _index = 0;
        Positioned<T> _current;
    };

    PositionedWalk(const glm::vec3& center, float radius, std::uint32_t layerMask, Selector selector,
                   std::optional<glm::vec3> forward, float halfAngle)
        : _center(center),
          _radius(radius),
          _layerMask(layerMask),
          _selector(std::move(selector)),
          _forward(forward),
          _halfAngle(halfAngle) {}

    // Runs the query: every begin() starts a new walk over a refilled buffer.
    iterator begin() const { return iterator(this, QueryBuffer(_center, _radius, _layerMask)); }
    std::default_sentinel_t end() const { return {}; }

private:
    bool Selects(T& component) const {
        if constexpr (std::is_constructible_v<bool, const Selector&>)
            if (!static_cast<bool>(_selector)) return true;  // an empty std::function or null pointer
        return _selector(component);
    }

    glm::vec3 _center;
    float _radius;
    std::uint32_t _layerMask;
    Selector _selector;
    std::optional<glm::vec3> _forward;
    float _halfAngle;
};

template <class Walk>
class ZanthPhysicsUtility::ValuesView {
    using Inner = decltype(std::declval<const Walk&>().begin());

public:
    class iterator {
    public:
        using iterator_concept = std::input_iterator_tag;
        using value_type = decltype(std::declval<Inner>()->Value);
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        explicit iterator(Inner inner) : _inner(std::move(inner)) {}
        value_type operator*() const { return _inner->Value; }
        iterator& operator++() {
            ++_inner;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t end) const { return _inner == end; }

    private:
        Inner _inner;
    };

    explicit ValuesView(Walk walk) : _walk(std::move(walk)) {}
    iterator begin() const { return iterator(_walk.begin()); }
    std::default_sentinel_t end() const { return {}; }

private:
    Walk _walk;
};
