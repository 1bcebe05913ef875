/*
 * Copies the whole content tree into a scratch folder and changes scene files only there.
 */
#include "tests/support/game/ContentCopy.h"

#include "engine/assets/AssetDatabase.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

ContentCopy::ContentCopy() : TempFolder("content") {
    std::filesystem::copy(ContentRoot(), path(), std::filesystem::copy_options::recursive);
}

void ContentCopy::AddToScene(std::string_view scene, const engine::Json& object) const {
    // Reads the copied file back each time, so objects from repeated calls add up.
    engine::Json json = engine::ReadJsonFile(*this / scene, scene);
    json.at("objects").push_back(object);
    Write(scene, json.dump(2));
}

}  // namespace testing_support
