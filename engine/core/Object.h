#pragma once
// Base of everything the engine owns and names: game objects, components and
// data assets. Its life token lets Ref<T> notice when the object is gone.
#include <cstdint>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

namespace engine {

struct TypeInfo;

// Shared between an object and every Ref to it; cleared when the object is freed.
struct LifeToken {
    bool alive = true;
};

class Object : public LogContext {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects and components come from SlabAllocator, so those of one class
    // lie together; over-aligned classes use the global heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    // The unsized form: clang declares sized global deletes only with -fsized-deallocation.
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string_view LogName() const override { return _name; }
    std::int64_t GetInstanceID() const { return _instanceId; }

    // The registered type of this object, or null for an unregistered one.
    const TypeInfo* typeInfo() const { return _typeInfo; }
    void SetTypeInfo(const TypeInfo* info) { _typeInfo = info; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return _token; }
    // True once Destroy was called; the object still exists until the end of the frame.
    bool IsMarkedForDestroy() const { return _markedForDestroy; }

protected:
    Object();
    void MarkForDestroy() { _markedForDestroy = true; }
    friend class World;

private:
    std::string _name;
    std::int64_t _instanceId;
    const TypeInfo* _typeInfo = nullptr;
    std::shared_ptr<LifeToken> _token;
    bool _markedForDestroy = false;
};

}  // namespace engine
