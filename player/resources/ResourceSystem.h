#pragma once
// The database subsystem of the wallet: loads the amounts of its resources
// from one save database and stores them back, as {resource id: amount}.
#include <string>
#include <vector>

#include "core/save/SubSystemAsset.h"
#include "player/resources/Resource.h"

class ResourceSystem : public SubSystemAsset {
public:
    struct ResourceDefaultValueHolder {
        ::Resource* Resource = nullptr;
        int DefaultValue = 0;
        static void Reflect(engine::TypeBuilder<ResourceDefaultValueHolder>& t) {
            t.Field("Resource", &ResourceDefaultValueHolder::Resource)
                .Field("DefaultValue", &ResourceDefaultValueHolder::DefaultValue);
        }
    };

    const std::vector<::Resource*>& Resources() const { return _resources; }
    void Download() override;
    void Upload() override;
    void InvokeUpdatedEvent(int) { RaiseUpdated(); }
    void SetID(int id) { _databaseId = id; }
    int DatabaseId() const { return _databaseId; }

    // A resource listed by two systems would lose its listeners whenever the
    // other one downloads; that is reported once per pair.
    void OnEnable() override;
    // Leaves the table of listed resources, so a later content load (a new
    // asset database in the same process) never meets this system again.
    ~ResourceSystem() override;

    // Editor data set from code (tests, tools).
    void Configure(std::string saveKey, int databaseId, std::vector<::Resource*> resources,
                   std::vector<ResourceDefaultValueHolder> defaults = {});

    static void Reflect(engine::TypeBuilder<ResourceSystem>& t) {
        t.Base<SubSystemAsset>()
            .Field("_databaseId", &ResourceSystem::_databaseId)
            .Field("_saveSystemKey", &ResourceSystem::_saveSystemKey)
            .Field("_resources", &ResourceSystem::_resources)
            .Field("_resourceDefaultValues", &ResourceSystem::_resourceDefaultValues);
    }

private:
    int _databaseId = 0;
    std::string _saveSystemKey;
    std::vector<::Resource*> _resources;
    std::vector<ResourceDefaultValueHolder> _resourceDefaultValues;
    // {resource id: amount} in saved order; ids no longer listed are carried along.
    engine::Json _resourceData = engine::Json::object();
};

namespace ZanthGames::InGameRewards {

// A reward already credited, announced so the HUD flies icons from the screen point.
class ResourceRewardEventData {
public:
    ResourceRewardEventData(::Resource* resource, int amount, glm::vec3 worldPosition)
        : Resource(resource), Amount(amount), ScreenPosition(worldPosition) {}
    ::Resource* Resource;
    int Amount;
    glm::vec3 ScreenPosition;
};

class RewardEventsChannel {
public:
    inline static engine::Event<const ResourceRewardEventData&> ResourceRewardReceived;
    static void RaiseResourceRewardReceivedEvent(const ResourceRewardEventData& eventData) {
        ResourceRewardReceived.Raise(eventData);
    }
};

}  // namespace ZanthGames::InGameRewards
