#pragma once
// An event channel with a payload, shared as a data asset: listener
// components register with it while enabled and hear each raise, the last
// registered first.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

template <class T> class GameEventListenerBase;

template <class T>
class TypedGameEvent : public engine::DataAsset {
public:
    // Duplicates are allowed; each registration is heard once per raise.
    void RegisterListener(GameEventListenerBase<T>* listener) {
        _listeners.push_back(std::make_shared<Registration>(Registration{listener}));
    }
    // Removes the first registration of the listener; nothing when absent.
    void UnregisterListener(GameEventListenerBase<T>* listener) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if ((*it)->listener == listener) {
                (*it)->removed = true;
                _listeners.erase(it);
                return;
            }
        }
    }
    // Calls the listeners from the last registered to the first. A listener
    // may unregister itself or others meanwhile: those removed are skipped,
    // none is called twice, and those registered meanwhile wait for the next raise.
    void Raise(T data) {
        const std::vector<std::shared_ptr<Registration>> snapshot = _listeners;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            if (!(*it)->removed) (*it)->listener->OnEventRaised(data);
    }

    size_t ListenerCount() const { return _listeners.size(); }

    static void Reflect(engine::TypeBuilder<TypedGameEvent<T>>& t) { t.Method("Raise", &TypedGameEvent<T>::Raise); }

private:
    struct Registration {
        GameEventListenerBase<T>* listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Registration>> _listeners;
};

template <class T>
class GameEventListenerBase : public engine::Behaviour {
public:
    void OnEnable() override {
        _registeredWith = Event;
        if (_registeredWith) _registeredWith->RegisterListener(this);
    }
    void OnDisable() override {
        if (_registeredWith) _registeredWith->UnregisterListener(this);
        _registeredWith = nullptr;
    }
    virtual void OnEventRaised(T data) { Response.Invoke(data); }

    TypedGameEvent<T>* Event = nullptr;
    engine::CallbackList<T> Response;

    static void Reflect(engine::TypeBuilder<GameEventListenerBase<T>>& t) {
        t.Field("Event", &GameEventListenerBase<T>::Event).Field("Response", &GameEventListenerBase<T>::Response);
    }

private:
    TypedGameEvent<T>* _registeredWith = nullptr;
};

class IntEvent : public TypedGameEvent<int> {
public:
    static void Reflect(engine::TypeBuilder<IntEvent>& t) { t.Base<TypedGameEvent<int>>("TypedGameEvent<int>"); }
};

class FloatEvent : public TypedGameEvent<float> {
public:
    static void Reflect(engine::TypeBuilder<FloatEvent>& t) { t.Base<TypedGameEvent<float>>("TypedGameEvent<float>"); }
};
