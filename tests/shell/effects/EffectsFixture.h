/*
 * Gives effect tests a world whose pooled effects are built from JSON written here instead of from
 * asset files. The constructor registers the types, stores the templates and lists them in a
 * database that the asset map then owns. MakeManager builds the manager, which refers to that
 * database by its path. The constructor makes no manager itself, so a test can check the case
 * without one, or add entries through the database pointer first.
 */
#pragma once
// A world with a PlayableManager over an effects table kept in memory: a
// particle burst "hit" (at most two kept), a floating text "plus", a
// text-with-icon "icon" and the button alert "alert".
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTypes.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "shell/effects/EffectsTypes.h"
#include "shell/effects/PlayableManager.h"
#include "tests/support/game/PoolFixture.h"

namespace effects_test {

struct EffectsWorld : testing::Test {
    EffectsWorld() {
        engine::RegisterUiTypes();
        engine::RegisterRenderTypes();
        RegisterPoolTypes();
        RegisterEffectsTypes();
        // The screen size is static and one test changes it, so it is reset here and again in the
        // destructor.
        engine::Screen::Reset();
        // With linear easing a tween at half its time is at half its range, and the tests' midway
        // checks count on that.
        engine::Tween::SetDefaultEase(engine::Ease::Linear);
        tw.world().SetAssetProvider(&assets);
        // Looping is off and the steady rate is 0, so particles come only from the two bursts.
        Template("hit", R"({"id": "p", "name": "Hit", "components": [
            {"type": "ParticleSystem", "fields": {"_playOnAwake": false, "_looping": false, "_rateOverTime": 0,
              "_bursts": [{"time": 0, "count": 30}, {"time": 0, "count": 30}]}},
            {"type": "PlayablePooledParticleSystem", "fields": {"particles": {"ref": "p/ParticleSystem"}}}]})");
        Template("plus", R"({"id": "t", "name": "Plus", "components": [
            {"type": "RectTransform"}, {"type": "Text", "fields": {"_text": "+1"}},
            {"type": "PlayableTextFadeAway", "fields": {"_text": {"ref": "t/Text"}, "_movementY": 2}}]})");
        // A ref such as "t/Text" means the Text component of the object with id "t". Ids are local
        // to a template, so "t" can serve here as well as in "plus".
        Template("icon", R"({"id": "r", "name": "Icon", "components": [
            {"type": "PlayableTextWithImageAnimation", "fields": {"_text": {"ref": "t/Text"}, "_icon": {"ref": "i/Image"}}}],
            "children": [
              {"id": "t", "name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
              {"id": "i", "name": "Icon", "components": [{"type": "RectTransform"},
                {"type": "Image", "fields": {"_sprite": "sprites/default.png"}}]}]})");
        // The red set here is the default colour a test later expects as (1, 0, 0), and the
        // group's alpha of 0 means the alert has to be faded in to be seen.
        Template("alert", R"({"id": "a", "name": "Alert", "components": [
            {"type": "RectTransform"}, {"type": "CanvasGroup", "fields": {"_alpha": 0}},
            {"type": "Text", "fields": {"_color": "#FF0000FF"}},
            {"type": "PlayableUIButtonAlert", "fields": {"_alertText": {"ref": "a/Text"}, "_fader": {"ref": "a/CanvasGroup"}}}]})");
        auto db = std::make_unique<PlayablePooledObjectDatabase>();
        // The lookup throws for an unknown key, so a template must be stored before its entry. The
        // entry gets a raw pointer, so storing another template under the same key later would
        // leave it dangling.
        auto entry = [&](const char* key, int maxSize) {
            db->Entries().push_back({key, assets.templates.at(std::string("templates/") + key + ".json").get(), 20, maxSize});
        };
        entry("hit", 2);
        entry("plus", 1000);
        entry("icon", 1000);
        entry("alert", 1000);
        db->SetAssetPath("assets/effects.json");
        // Taken before the move below, which leaves db null.
        database = db.get();
        assets.assets["assets/effects.json"] = std::move(db);
    }
    ~EffectsWorld() override { engine::Screen::Reset(); }

    void Template(const std::string& key, const std::string& json) {
        const std::string path = "templates/" + key + ".json";
        assets.templates[path] = std::make_unique<engine::Template>(path, engine::Json::parse(json));
    }
    // Returns only the first root, so the JSON must hold at least one object and the one a test
    // wants back must come first.
    engine::GameObject& Build(const std::string& json) {
        engine::BuildOptions options;
        options.file = "test scene";
        return *engine::BuildObjects(engine::Json::parse(json), options).front();
    }
    PlayableManager& MakeManager() {
        Build(R"([{"id": "m", "name": "Effects", "components": [{"type": "PlayableManager", "fields": {
            "_objectPoolDatabase": {"asset": "assets/effects.json"}}}]}])");
        return *PlayableManager::Instance();
    }

    engine::TweenManager& manager() { return tw.engine().Module<engine::TweenManager>(); }

    // Declared before tw and so destroyed after it: the world is given a pointer to these assets
    // and must not outlive them.
    pools_test::MemoryAssets assets;
    // Not an owner; the database belongs to the asset map.
    PlayablePooledObjectDatabase* database = nullptr;
    testing_support::TestWorld tw;
};

}  // namespace effects_test
