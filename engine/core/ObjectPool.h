#pragma once
// A free list of reusable objects: Get hands out the one released last (or
// makes a new one), Release keeps it for the next Get, or destroys it when
// the free list is already full. Callbacks turn an object on and off.
//
//     ObjectPool<Bullet*> pool([] { return new Bullet(); }, Spawn, Despawn, Delete);
#include <algorithm>
#include <concepts>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ObjectPool {
public:
    using CreateFunc = std::function<T()>;
    using Action = std::function<void(T&)>;

    // `defaultCapacity` only reserves room in the free list; nothing is made
    // in advance. The collection check finds an object released twice.
    explicit ObjectPool(CreateFunc create, Action onGet = {}, Action onRelease = {}, Action onDestroy = {},
                        bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : _create(std::move(create)),
          _onGet(std::move(onGet)),
          _onRelease(std::move(onRelease)),
          _onDestroy(std::move(onDestroy)),
          _collectionCheck(collectionCheck),
          _maxSize(maxSize) {
        if (!_create) throw std::invalid_argument("An object pool needs a create function");
        if (maxSize <= 0) throw std::invalid_argument("An object pool's maximum size must be above 0");
        _free.reserve(static_cast<size_t>(std::clamp(defaultCapacity, 0, maxSize)));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T Get() {
        T element = [this] {
            if (_free.empty()) {
                ++_countAll;
                return _create();
            }
            T last = std::move(_free.back());
            _free.pop_back();
            return last;
        }();
        if (_onGet) _onGet(element);
        return element;
    }

    void Release(T element) {
        if constexpr (std::equality_comparable<T>) {
            if (_collectionCheck && std::find(_free.begin(), _free.end(), element) != _free.end())
                throw std::logic_error("An object was released to its pool twice");
        }
        if (_onRelease) _onRelease(element);
        if (static_cast<int>(_free.size()) < _maxSize) {
            _free.push_back(std::move(element));
        } else {
            --_countAll;
            if (_onDestroy) _onDestroy(element);
        }
    }

    // Destroys every object waiting in the free list.
    void Clear() {
        std::vector<T> idle = std::move(_free);
        _free.clear();
        _countAll -= static_cast<int>(idle.size());
        if (_onDestroy)
            for (T& element : idle) _onDestroy(element);
    }

    int CountAll() const { return _countAll; }
    int CountActive() const { return _countAll - CountInactive(); }
    int CountInactive() const { return static_cast<int>(_free.size()); }
    int maxSize() const { return _maxSize; }

private:
    CreateFunc _create;
    Action _onGet, _onRelease, _onDestroy;
    bool _collectionCheck;
    int _maxSize;
    int _countAll = 0;
    std::vector<T> _free;
};

}  // namespace engine
