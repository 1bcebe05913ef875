#pragma once
// A reference to an engine object that reads as null once the object is
// destroyed, so a stale reference is a null check rather than a crash.
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.getUnchecked()), _token(other.token()) {}

    void Reset(T* target = nullptr) {
        _ptr = target;
        _token = nullptr;
        if (target != nullptr) {
            const Object* object = AsObject(target);
            if (object != nullptr) _token = object->lifeToken();
            else _ptr = nullptr;
        }
    }

    T* get() const { return (_token && _token->alive) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    T* getUnchecked() const { return _ptr; }
    const std::shared_ptr<LifeToken>& token() const { return _token; }

private:
    static const Object* AsObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<const Object*>(target);
        else return dynamic_cast<const Object*>(target);  // interfaces
    }

    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _token;
};

// Whether an object pointer is still alive; mirrors `obj != null` in engine terms.
template <class T>
bool IsAlive(const Ref<T>& ref) { return ref.get() != nullptr; }

}  // namespace engine
