#pragma once
// A singleton that keeps a list of entities of its own type.
#include <algorithm>
#include <vector>

#include "core/services/Singleton.h"

template <class T>
class SingletonManager : public Singleton<T> {
public:
    const std::vector<T*>& RegisteredEntities() const { return _registeredEntities; }
    void Register(T* entity) {
        if (std::find(_registeredEntities.begin(), _registeredEntities.end(), entity) == _registeredEntities.end())
            _registeredEntities.push_back(entity);
    }
    void Unregister(T* entity) { std::erase(_registeredEntities, entity); }

private:
    std::vector<T*> _registeredEntities;
};
