#pragma once
// Picking from lists: random choices from the engine's random source, the
// nearest component, the best element by a condition and a preference, and
// sums by key. "Default" results are a value-initialised T (null for pointers).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/platform/Random.h"

class CollectionExtensions {
public:
    template <class List> static bool HasElements(const List* list) { return list && !std::empty(*list); }
    template <class List> static bool HasElements(const List& list) { return !std::empty(list); }

    template <class T> static T Random(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    template <class T, class Condition> static T RandomWhere(const std::vector<T>& list, Condition condition) {
        std::vector<const T*> passing;
        for (const T& item : list)
            if (condition(item)) passing.push_back(&item);
        if (passing.empty()) return T{};
        return *passing[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(passing.size())))];
    }

    // A new list in an order of fresh random keys (equal keys keep list
    // order); a fresh generator each call, apart from the seeded source.
    template <class T> static std::vector<T> Shuffle(const std::vector<T>& list) {
        std::mt19937 generator{std::random_device{}()};
        std::uniform_int_distribution<std::int32_t> key(0, INT32_MAX - 1);
        std::vector<std::pair<std::int32_t, std::size_t>> order;
        order.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) order.emplace_back(key(generator), i);
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(list.size());
        for (const auto& entry : order) out.push_back(list[entry.second]);
        return out;
    }

    // The component nearest to `position`; the first wins ties, null for none.
    template <class C> static C* NearestTo(const std::vector<C*>& components, const glm::vec3& position) {
        return Nearest(components, position, [](C* c) { return c->transform().position(); });
    }
    template <class C> static C* NearestTo(const std::vector<C*>& components, const engine::Transform& transform) {
        return NearestTo(components, transform.position());
    }
    static engine::Transform* NearestToTransform(const std::vector<engine::Transform*>& items, const glm::vec3& position) {
        return Nearest(items, position, [](engine::Transform* t) { return t->position(); });
    }

    // The first element meeting `necessaryCondition`, unless a later one that
    // meets it too is preferred by `comparer(candidate, best)`; default when none does.
    template <class T, class Condition, class Comparer>
    static T ChooseBest(const std::vector<T>& list, Condition necessaryCondition, Comparer comparer) {
        if (list.empty()) return T{};
        const T* best = &list.front();
        for (std::size_t i = 1; i < list.size(); ++i) {
            const T& candidate = list[i];
            if (necessaryCondition(candidate) && (!necessaryCondition(*best) || comparer(candidate, *best)))
                best = &candidate;
        }
        return necessaryCondition(*best) ? *best : T{};
    }

    // One entry per distinct key in first-appearance order, each the fold of
    // its elements' values from a default value.
    template <class E, class KeySelector, class ValueSelector, class ValueSummer>
    static auto ToSumDictionary(const std::vector<E>& elements, KeySelector keySelector, ValueSelector valueSelector,
                                ValueSummer valueSummer) {
        using K = std::decay_t<decltype(keySelector(elements.front()))>;
        using V = std::decay_t<decltype(valueSelector(elements.front()))>;
        std::vector<std::pair<K, V>> sums;
        for (const E& element : elements) {
            K key = keySelector(element);
            auto it = std::find_if(sums.begin(), sums.end(), [&key](const auto& entry) { return entry.first == key; });
            if (it == sums.end()) it = sums.insert(sums.end(), {std::move(key), V{}});
            it->second = valueSummer(it->second, valueSelector(element));
        }
        return sums;
    }

private:
    template <class P, class PositionOf>
    static P* Nearest(const std::vector<P*>& items, const glm::vec3& position, PositionOf positionOf) {
        P* nearest = nullptr;
        float nearestDistance = 0;
        for (P* item : items) {
            if (!item) continue;
            const glm::vec3 d = positionOf(item) - position;
            const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
            if (!nearest || distance < nearestDistance) {
                nearest = item;
                nearestDistance = distance;
            }
        }
        return nearest;
    }
};
