/*
 * Moves resource amounts between the live assets and one save entry. Download settles an amount
 * for each listed resource, stores it silently and then subscribes, so later changes raise the
 * system's updated event; Upload copies the live amounts back into the same JSON and saves it. A
 * process-wide table records which system listed a resource first, and exists only to warn about
 * sharing.
 */
#include "player/resources/ResourceSystem.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/services/ZanthLogger.h"
#include "core/save/SaveManager.h"

namespace {
// Which system lists each resource, to report resources listed twice.
std::unordered_map<const Resource*, const ResourceSystem*>& Owners() {
    // Built on the first call, so it is ready for whichever system is enabled first.
    static std::unordered_map<const Resource*, const ResourceSystem*> owners;
    return owners;
}

// A saved amount an int can hold; anything else (a fraction, text, a number
// past the int range) would be wrapped or truncated, so it is refused.
std::optional<int> SavedAmount(const engine::Json& value) {
    // Unsigned goes first because is_number_integer is true for unsigned numbers as well, and
    // reading a huge one as int64 could wrap it. 2147483648 is refused here, while -5 passes
    // through the signed branch.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (std::in_range<int>(v)) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (std::in_range<int>(v)) return static_cast<int>(v);
    }
    return std::nullopt;
}
}  // namespace

void ResourceSystem::Configure(std::string saveKey, int databaseId, std::vector<::Resource*> resources,
                               std::vector<ResourceDefaultValueHolder> defaults) {
    _saveSystemKey = std::move(saveKey);
    _databaseId = databaseId;
    _resources = std::move(resources);
    _resourceDefaultValues = std::move(defaults);
    OnEnable();
}

void ResourceSystem::OnEnable() {
    for (const ::Resource* resource : _resources) {
        if (!resource) continue;
        // An existing entry is left as it is, so the first system to list a resource stays its
        // owner. Running this again for the same system finds itself and stays quiet.
        auto [it, inserted] = Owners().emplace(resource, this);
        if (!inserted && it->second != this)
            ZanthLogger::LogWarning("Resource '" + resource->Id() + "' is listed by resource systems '" +
                                        it->second->name() + "' and '" + name() +
                                        "'; the later download drops the listeners of the earlier one",
                                    this);
    }
}

ResourceSystem::~ResourceSystem() {
    for (auto it = Owners().begin(); it != Owners().end();) {
        // erase returns the next iterator; stepping on from an erased one would be invalid.
        if (it->second == this) it = Owners().erase(it);
        else ++it;
    }
}

void ResourceSystem::Download() {
    std::map<const ::Resource*, int> defaults;
    // When a resource has two default entries, the later one wins.
    for (const auto& holder : _resourceDefaultValues) defaults[holder.Resource] = holder.DefaultValue;
    if (!SaveManager::TryDownload(_saveSystemKey, _resourceData, _databaseId) || !_resourceData.is_object()) {
        if (!_resourceData.is_null() && !_resourceData.is_object())
            ZanthLogger::LogError("Saved resources under '" + _saveSystemKey + "' are not an object; starting afresh", this);
        // The lookups by id below and the writes by id in Upload need a JSON object.
        _resourceData = engine::Json::object();
    }
    for (::Resource* resource : _resources) {
        if (!resource) continue;
        int amount = resource->StartingAmount();
        auto saved = _resourceData.find(resource->Id());
        const std::optional<int> stored = saved != _resourceData.end() ? SavedAmount(*saved) : std::nullopt;
        if (saved != _resourceData.end() && !stored)
            ZanthLogger::LogError("Saved amount " + saved->dump() + " of '" + resource->Id() + "' under '" +
                                      _saveSystemKey + "' is not an int; using its default",
                                  this);
        // A valid saved amount beats the default, which beats the starting amount. With starting 5
        // and default 20, a saved 0 gives 0 and no saved entry gives 20.
        if (stored) amount = *stored;
        else if (auto d = defaults.find(resource); d != defaults.end()) amount = d->second;
        // This clears the AmountChanged listeners, so the subscription has to follow it. A
        // repeated download therefore still leaves one subscription of this system, but other
        // listeners must subscribe again afterwards.
        resource->InitializeValue(amount);
        resource->AmountChanged.Subscribe([this](int value) { InvokeUpdatedEvent(value); });
    }
}

void ResourceSystem::Upload() {
    // A saved entry that was refused on download is replaced here by the int in use.
    for (const ::Resource* resource : _resources)
        if (resource) _resourceData[resource->Id()] = resource->Amount();
    SaveManager::Upload(_saveSystemKey, _resourceData, _databaseId);
}
