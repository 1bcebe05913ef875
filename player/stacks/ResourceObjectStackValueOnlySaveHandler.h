#pragma once
// Saves a resource stack as its objects' values, bottom first, in the current
// level's database, and rebuilds it from them before the first frame (placed
// at once, raising nothing, so counters and quests see no new arrivals). The
// resource is not saved: every restored object gets `_resource`.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Serde.h"
#include "engine/core/TypeRegistry.h"
#include "player/resourceobjects/ResourceObject.h"
#include "player/stacks/ObjectStackBase.h"

// The saved values: Base64 of one byte per object while every value fits in
// a byte, else an array of ints, since a pile's bottom coin grows past 255
// as coins merge into it. Both forms read back.
struct ResourceStackValues {
    std::vector<int> values;
    bool FitInBytes() const;
    bool operator==(const ResourceStackValues&) const = default;
};

template <> struct engine::Serde<ResourceStackValues> {
    static void Read(const Json& j, ResourceStackValues& out, ReadContext& ctx);
    static Json Write(const ResourceStackValues& v, WriteContext& ctx);
};

class ResourceObjectStackValueOnlySaveHandler : public engine::Behaviour {
public:
    // Restores nothing from an empty list.
    void PopulateStack(const std::vector<int>& values);
    // An empty stack deletes its key.
    void SaveStack();

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<ResourceObjectStackValueOnlySaveHandler>& t) {
        t.Field("_saveSystemKey", &ResourceObjectStackValueOnlySaveHandler::_saveSystemKey)
            .Field("_resource", &ResourceObjectStackValueOnlySaveHandler::_resource)
            .Field("_resourceStack", &ResourceObjectStackValueOnlySaveHandler::_resourceStack);
    }

private:
    // The stored values; a corrupt entry is logged and kept aside under the key + ".corrupt".
    std::vector<int> DownloadValues();

    std::string _saveSystemKey;
    Resource* _resource = nullptr;
    engine::Ref<ObjectStackBase<ResourceObject>> _resourceStack;
    engine::EventHandle _onUpload;
    bool _hasEntry = false;  // the key is stored
};
