#pragma once
// Reusable lists for short-lived scratch work, one process-wide pool per
// item type. A list taken is owned by the caller until it is released.
#include <memory>
#include <ranges>
#include <vector>

#include "engine/core/ObjectPool.h"

namespace ZanthGames::ObjectPool {

class ListPool {
public:
    static constexpr int DEFAULT_LIST_POOL_CAPACITY = 64;
    static constexpr int DEFAULT_LIST_CAPACITY = 8;

    template <class T> using List = std::unique_ptr<std::vector<T>>;

    template <class T> class GenericListPool {
    public:
        static engine::ObjectPool<List<T>>& Pool() {
            static engine::ObjectPool<List<T>> pool(
                [] {
                    auto list = std::make_unique<std::vector<T>>();
                    list->reserve(DEFAULT_LIST_CAPACITY);
                    return list;
                },
                {}, [](List<T>& list) { list->clear(); }, {}, false, DEFAULT_LIST_POOL_CAPACITY, 10000);
            return pool;
        }
    };

    // An empty list.
    template <class T> static List<T> Get() { return GenericListPool<T>::Pool().Get(); }
    // A list holding `items`.
    template <class T, std::ranges::input_range R> static List<T> Get(R&& items) {
        List<T> list = Get<T>();
        for (auto&& item : items) list->push_back(item);
        return list;
    }
    // Clears the list and keeps it for reuse; a null list is ignored.
    template <class T> static void Release(List<T> list) {
        if (list) GenericListPool<T>::Pool().Release(std::move(list));
    }
};

}  // namespace ZanthGames::ObjectPool
