/*
 * Rejects a table with a repeated id by throwing from OnEnable.
 */
#include "shell/audio/AudioClipDatabase.h"

#include <set>

#include "engine/core/Serde.h"

void AudioClipDatabase::OnEnable() {
    std::set<std::string> keys;
    // Stops at the first repeat: for keys a, b, a the error names index 2, the later entry. Empty
    // keys are compared like others.
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!keys.insert(_entries[i].Key).second)
            throw engine::ContentError(assetPath() + ": /_entries/" + std::to_string(i) + "/Key: the clip id '" +
                                       _entries[i].Key + "' is used by an earlier entry");
}
