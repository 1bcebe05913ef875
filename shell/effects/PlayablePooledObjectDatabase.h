/*
 * Holds the list of effect entries as a data asset, with read-only and editable access to the same
 * vector.
 */
#pragma once
// The table of pooled effects: one pool per key, each of one template.
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

struct PlayablePooledObjectEntry {
    // The name callers pass to PlayableManager to pick this pool.
    std::string Key;
    // A template whose root carries a PlayablePooledObject.
    const engine::Template* Value = nullptr;
    int StartSize = 20;
    int MaxSize = 1000;

    static void Reflect(engine::TypeBuilder<PlayablePooledObjectEntry>& t) {
        // Fields register under these strings, so renaming a member does not rename its registered
        // field.
        t.Field("Key", &PlayablePooledObjectEntry::Key)
            .Field("Value", &PlayablePooledObjectEntry::Value)
            .Field("StartSize", &PlayablePooledObjectEntry::StartSize)
            .Field("MaxSize", &PlayablePooledObjectEntry::MaxSize);
    }
};

class PlayablePooledObjectDatabase : public engine::DataAsset {
public:
    const std::vector<PlayablePooledObjectEntry>& Entries() const { return _entries; }
    // Adding entries through this reference can reallocate the vector, which invalidates pointers
    // and references to entries taken earlier.
    std::vector<PlayablePooledObjectEntry>& Entries() { return _entries; }

    static void Reflect(engine::TypeBuilder<PlayablePooledObjectDatabase>& t) {
        t.Field("_entries", &PlayablePooledObjectDatabase::_entries);
    }

private:
    std::vector<PlayablePooledObjectEntry> _entries;
};
