#pragma once
// One instance per manager class in a scene. A second instance destroys its
// own object when it is created; managers offer static methods that forward
// to the live instance.
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "core/extensions/TypeName.h"
#include "core/services/ZanthLogger.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    // The live instance, or null (a destroyed instance counts as none).
    static T* Instance() { return _instance.get(); }
    static bool HasInstance() { return _instance.get() != nullptr; }

    // The creation step; subclasses with their own Awake call this first.
    void Awake() override {
        if (_instance) {
            engine::Destroy(gameObject());
            return;
        }
        _instance.Reset(static_cast<T*>(this));
    }

    static void Reflect(engine::TypeBuilder<Singleton<T>>& t) { t.Order(-200); }

protected:
    // The live instance for a static facade; a facade called before its
    // manager exists is reported and refused rather than crashing.
    static T& Live() {
        T* instance = _instance.get();
        if (!instance) {
            const std::string message = std::string("No live instance of ") + ShortTypeName<T>() +
                                        " exists; its facade was called before the manager was created";
            ZanthLogger::LogError(message);
            throw std::logic_error(message);
        }
        return *instance;
    }

private:
    inline static engine::Ref<T> _instance;
};
