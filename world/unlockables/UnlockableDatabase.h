#pragma once
// A level's unlockables as designed: each a guid with a name, whether it
// starts unlocked, and an OR over AND groups of other guids that unlock it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"
#include "world/unlockables/UnlockableIdsDropDown.h"

class UnlockableDatabase : public engine::DataAsset {
public:
    static constexpr const char* UnlockableIdsQuery = "";

    // One AND group: true when every guid in it is unlocked.
    struct UnlockableDataObjectIdsArray {
        std::vector<UnlockableIdsDropDown> UnlockableIds;

        static void Reflect(engine::TypeBuilder<UnlockableDataObjectIdsArray>& t) {
            t.Field("UnlockableIds", &UnlockableDataObjectIdsArray::UnlockableIds);
        }
    };

    struct UnlockableDataObject {
        std::string Name;
        // Entries made by the editor get NewGuid(); one read from a file keeps
        // the file's, and a missing one is reported, since a guid drawn at each
        // start would lose the entry's save every run.
        std::string Guid;
        bool UnlockedByDefault = false;
        std::string EventGroupId;
        std::vector<UnlockableDataObjectIdsArray> Dependencies;

        // Editor search: ordinal, case-sensitive.
        bool IsMatch(std::string_view searchString) const {
            return Name.find(searchString) != std::string::npos || Guid.find(searchString) != std::string::npos;
        }
        static std::vector<std::string> IdsQuery() { return {""}; }

        static void Reflect(engine::TypeBuilder<UnlockableDataObject>& t) {
            t.Field("Name", &UnlockableDataObject::Name)
                .Field("Guid", &UnlockableDataObject::Guid)
                .Field("UnlockedByDefault", &UnlockableDataObject::UnlockedByDefault)
                .Field("EventGroupId", &UnlockableDataObject::EventGroupId)
                .Field("Dependencies", &UnlockableDataObject::Dependencies);
        }
    };

    const std::vector<UnlockableDataObject>& Unlockables() const { return _unlockables; }
    // Design data set from code (tests, tools).
    void SetUnlockables(std::vector<UnlockableDataObject> unlockables) { _unlockables = std::move(unlockables); }

    // A random guid in the 36-character hyphenated lower-case form.
    static std::string NewGuid();

    static void Reflect(engine::TypeBuilder<UnlockableDatabase>& t) {
        t.Field("_id", &UnlockableDatabase::_id).Field("_unlockables", &UnlockableDatabase::_unlockables);
    }

private:
    std::string _id;
    std::vector<UnlockableDataObject> _unlockables;
};
