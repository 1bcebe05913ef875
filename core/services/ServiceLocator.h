/*
 * Keeps one static slot per service type, filled by Register, cleared by Unregister and read by
 * Get. The slot pairs the pointer with the engine object's life token, so all three see a
 * destroyed engine object as an empty slot. Misuse is logged rather than thrown, and Get on an
 * empty slot returns null.
 */
#pragma once
// One global slot per service interface. A service that is an engine object
// and was destroyed without unregistering reads as an empty slot.
#include <memory>
#include <string>

#include <fmt/format.h>

#include "core/extensions/TypeName.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/Object.h"

namespace ZanthGames::Services {

class ServiceLocator {
public:
    static constexpr const char* WARNING_REGISTERING_DUPLICATE_SERVICE =
        "Service registration warning: A service of type {0} is already registered. The existing instance will be "
        "replaced.";
    static constexpr const char* ERROR_UNREGISTERING_NULL_INSTANCE =
        "Service unregistration error: The existing instance of type {0} is null. Unregistration failed.";
    static constexpr const char* ERROR_UNREGISTERING_MISMATCHED_INSTANCE =
        "Service unregistration error: The provided instance of type {0} does not match the registered instance. "
        "Unregistration failed.";
    static constexpr const char* ERROR_GETTING_NULL_INSTANCE =
        "Service retrieval error: The requested service instance of type {0} is null. Unable to retrieve the service.";

    // TService is deduced from the argument, so passing a concrete pointer fills the concrete
    // class's slot, and Get on its interface does not find it unless the interface is named here.
    template <class TService> static void Register(TService* service) {
        auto& slot = StaticServiceInstanceWrapper<TService>::Instance;
        if (slot.get()) ZanthLogger::LogWarning(fmt::format(fmt::runtime(WARNING_REGISTERING_DUPLICATE_SERVICE), Name<TService>()));
        slot.Set(service);
    }

    // A service that was already replaced gets the mismatch error and leaves its successor's slot
    // untouched.
    template <class TService> static void Unregister(TService* service) {
        auto& slot = StaticServiceInstanceWrapper<TService>::Instance;
        TService* current = slot.get();
        if (!current) {
            ZanthLogger::LogError(fmt::format(fmt::runtime(ERROR_UNREGISTERING_NULL_INSTANCE), Name<TService>()));
        } else if (current != service) {
            ZanthLogger::LogError(fmt::format(fmt::runtime(ERROR_UNREGISTERING_MISMATCHED_INSTANCE), Name<TService>()));
        } else {
            slot.Set(nullptr);
        }
    }

    template <class TService> static TService* Get() {
        TService* current = StaticServiceInstanceWrapper<TService>::Instance.get();
        if (!current) ZanthLogger::LogError(fmt::format(fmt::runtime(ERROR_GETTING_NULL_INSTANCE), Name<TService>()));
        return current;
    }

private:
    // A service pointer that notices when an engine object behind it is destroyed.
    template <class TService> struct Slot {
        TService* service = nullptr;
        // Held by shared ownership, so the alive flag can still be read after the object itself is
        // gone.
        std::shared_ptr<engine::LifeToken> token;
        void Set(TService* s) {
            service = s;
            auto* object = dynamic_cast<engine::Object*>(s);
            // A service that is no engine object has no token, so its owner must unregister it
            // before deleting it; otherwise get would return a dangling pointer.
            token = object ? object->lifeToken() : nullptr;
        }
        TService* get() const { return (service && (!token || token->alive)) ? service : nullptr; }
    };
    template <class TService> struct StaticServiceInstanceWrapper {
        inline static Slot<TService> Instance;
    };
    template <class TService> static std::string Name() { return ShortTypeName<TService>(); }
};

}  // namespace ZanthGames::Services
