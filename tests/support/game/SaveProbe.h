#pragma once
// Test tooling put into a copy of the level scenes (GameBoot::AddSaveProbes):
// it shows, in the save, that each level reads and writes its own save
// database. The shipped levels hold none, so players' saves keep only the
// game's keys.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

namespace testing_support {

// Counts the visits of its level: reads its key from the default database
// when created, and uploads the count + 1 at every save cycle. It also reads
// how many levels are unlocked, from the global database.
class SaveProbe : public engine::Behaviour {
public:
    int visits() const { return _visits; }
    int levelsUnlocked() const { return _levelsUnlocked; }

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SaveProbe>& t) { t.Field("_key", &SaveProbe::_key); }

private:
    std::string _key = "probe_visits";
    int _visits = 0;
    int _levelsUnlocked = 0;
    engine::EventHandle _onUpload;
};

// Makes "SaveProbe" known to scene files.
void RegisterSaveProbe();

}  // namespace testing_support
