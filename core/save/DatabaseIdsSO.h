#pragma once
// The list of save databases: position 0 is the global database, position N
// the database of map level N. The texts name the preference-store entries.
#include <string>
#include <vector>

#include "core/editor/EditorOnlySingletonAsset.h"
#include "engine/core/TypeRegistry.h"

class DatabaseIdsSO : public EditorOnlySingletonAsset<DatabaseIdsSO> {
public:
    static constexpr const char* DatabaseIdsQuery = "";

    const std::vector<std::string>& GetEveryId() const { return _databaseIds; }
    void SetIds(std::vector<std::string> ids) { _databaseIds = std::move(ids); }

    static void Reflect(engine::TypeBuilder<DatabaseIdsSO>& t) { t.Field("_databaseIds", &DatabaseIdsSO::_databaseIds); }

private:
    std::vector<std::string> _databaseIds;
};
