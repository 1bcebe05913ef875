#pragma once
// A copy of the game's content in a scratch folder, for a test that boots
// the game on changed files without touching the shipped ones.
#include <string_view>

#include "engine/platform/Json.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class ContentCopy : public TempFolder {
public:
    ContentCopy();

    // Appends `object` to the top-level objects of the scene file at `scene`.
    void AddToScene(std::string_view scene, const engine::Json& object) const;
};

}  // namespace testing_support
