/*
 * Loads small JSON scenes from a temporary folder and checks index lookup, callback order,
 * asynchronous loading, template overrides and error messages. The fixture writes its files before
 * a test builds its TestWorld over the folder, and a test may rewrite a file to change what the
 * next load reads. Recorder components turn their callbacks into strings prefixed with the label
 * from the scene file. A JournalScope collects them, so a whole activation can be compared as one
 * list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/World.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using test_core::JournalScope;
using test_core::Recorder;
using testing_support::LogCapture;
using testing_support::TestWorld;

namespace {

// Early and Late differ from a plain Recorder only in execution order: -100 runs ahead of it and
// 10 behind it. They declare no fields, so the label set in the scene files comes from the
// Recorder base.
class Early : public Recorder {
public:
    static void Reflect(TypeBuilder<Early>& t) { t.Base<Recorder>("Recorder").Order(-100); }
};
class Late : public Recorder {
public:
    static void Reflect(TypeBuilder<Late>& t) { t.Base<Recorder>("Recorder").Order(10); }
};

// A content folder of its own in a temporary directory.
struct SceneTest : testing::Test {
    // The order of this list sets the build indices: First is 0 and Level is 1, which the
    // LoadScene(0) and LoadScene(1) calls below rely on.
    testing_support::TempContent root{{"scenes/First.json", "scenes/Level.json", "scenes/Broken.json"}, "scene"};
    SceneTest() {
        // GoogleTest builds a new fixture for each test, so these names are added to the shared
        // registry again when several tests run in one process. They have to be known before a
        // scene that names them is loaded.
        TypeRegistry::Instance().Add<Recorder>("Recorder");
        TypeRegistry::Instance().Add<Early>("Early");
        TypeRegistry::Instance().Add<Late>("Late");
        Write("scenes/First.json", R"({"objects": [{"name": "first", "components": [{"type": "Recorder",
                "fields": {"label": "first"}}]}]})");
        // File order deliberately disagrees with execution order: Late is listed first and Early
        // sits on the second object. Waking objects as the file lists them would give late, plain,
        // early, box.
        Write("scenes/Level.json", R"({"objects": [
            {"name": "a", "components": [{"type": "Late", "fields": {"label": "late"}},
                                          {"type": "Recorder", "fields": {"label": "plain"}}]},
            {"name": "b", "components": [{"type": "Early", "fields": {"label": "early"}}],
             "children": [{"template": "templates/Box.json", "name": "box"}]}]})");
        Write("templates/Box.json", R"({"name": "Box", "components": [{"type": "Recorder", "fields": {"label": "box"}}]})");
        // This is valid JSON, so the parser accepts it; the fault only appears when the number 5
        // is read into a string field.
        Write("scenes/Broken.json", R"({"objects": [{"name": "x", "components": [{"type": "Recorder",
                "fields": {"label": 5}}]}]})");
    }
    void Write(const std::string& path, const std::string& text) { root.Write(path, text); }
};

TEST_F(SceneTest, BuildListLooksUpIndicesByName) {
    TestWorld tw(root);
    EXPECT_EQ(tw.scenes().GetBuildIndexByName("First"), 0);
    EXPECT_EQ(tw.scenes().GetBuildIndexByName("Level"), 1);
    EXPECT_EQ(tw.scenes().GetBuildIndexByName("Missing"), -1);
}

// Execution order is applied across all objects, not per object, and components of equal order
// keep file order, so plain comes before box. Awake and OnEnable run as a pair for one component
// before the next one wakes, all inside LoadScene. Start waits for the first step, where every
// Start precedes the first Update.
TEST_F(SceneTest, ActivationWakesClassByClassThenStartsInTheSameOrder) {
    TestWorld tw(root);
    JournalScope j;
    tw.scenes().LoadScene(1);
    EXPECT_THAT(j.entries, testing::ElementsAre("early.Awake", "early.OnEnable", "plain.Awake", "plain.OnEnable",
                                                "box.Awake", "box.OnEnable", "late.Awake", "late.OnEnable"));
    j.entries.clear();
    tw.Step();
    EXPECT_THAT(j.entries, testing::ElementsAre("early.Start", "plain.Start", "box.Start", "late.Start",
                                                "early.Update", "plain.Update", "box.Update", "late.Update"));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    TestWorld tw(root);
    JournalScope j;
    tw.scenes().LoadScene(0);
    // The pointer is kept to compare identity later. Level.json has no object called "first", so
    // finding one after the switch means this very object survived.
    GameObject* keeper = tw.world().FindGameObject("first");
    DontDestroyOnLoad(*keeper);
    auto op = tw.scenes().LoadSceneAsync("Level");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Three steps reach 0.9 and three more show that the value stays there while activation is
    // held back.
    for (int i = 0; i < 6; ++i) {
        tw.Step();
        progress.push_back(op->progress());
    }
    EXPECT_THAT(progress, testing::ElementsAre(0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(tw.scenes().GetActiveScene()->name(), "First");

    op->allowSceneActivation = true;
    tw.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(tw.scenes().GetActiveScene()->name(), "Level");
    EXPECT_EQ(tw.world().FindGameObject("first"), keeper);  // the persistent object stayed
    EXPECT_NE(tw.world().FindGameObject("box"), nullptr);
}

// Two instances of one template, each with its own fields: the override is
// read after the template's fields, on the child it names.
TEST_F(SceneTest, TemplateInstancesOverrideTheirComponentsFields) {
    // Replaces the fixture's Level.json, which keeps build index 1 because the index depends on
    // the path list and not on the content.
    Write("templates/Pair.json", R"({"name": "Pair", "components": [{"type": "Recorder", "fields": {"label": "root"}}],
        "children": [{"name": "Inner", "components": [{"type": "Recorder", "fields": {"label": "inner"}}]}]})");
    Write("scenes/Level.json", R"({"objects": [
        {"template": "templates/Pair.json", "name": "one", "overrides": [
            {"path": "Inner", "type": "Recorder", "fields": {"label": "one-inner"}}]},
        {"template": "templates/Pair.json", "name": "two", "overrides": [{"type": "Recorder", "fields": {"label": "two"}}]},
        {"template": "templates/Pair.json", "name": "plain"}]})");
    TestWorld tw(root);
    tw.scenes().LoadScene(1);
    // A null child reads the instance's root. The object and the child must both exist, as the
    // results are dereferenced directly.
    auto label = [&](const char* object, const char* child) {
        Transform* t = &tw.world().FindGameObject(object)->transform();
        if (child) t = t->Find(child);
        return t->gameObject().GetComponent<Recorder>()->label;
    };
    EXPECT_EQ(label("one", nullptr), "root");
    EXPECT_EQ(label("one", "Inner"), "one-inner");
    EXPECT_EQ(label("two", nullptr), "two");
    EXPECT_EQ(label("two", "Inner"), "inner");
    EXPECT_EQ(label("plain", "Inner"), "inner");

    // Each override is paired with the part of the message it must cause: an unknown child, a
    // component the template lacks, and an unknown field. The pointer leads to the key at fault
    // inside the override.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"path": "Nowhere", "type": "Recorder"})", "at /objects/0/overrides/0/path: the template has no child 'Nowhere'"},
        {R"({"type": "Early"})", "at /objects/0/overrides/0/type: the template's object 'Pair' has no Early"},
        {R"({"type": "Recorder", "fields": {"nope": 1}})", "at /objects/0/overrides/0/fields/nope: 'Recorder' has no field"},
    };
    for (const auto& [override, says] : bad) {
        // LoadScene has already read this path once, so the test also depends on the file being
        // read again at each load.
        Write("scenes/Level.json", std::string(R"({"objects": [{"template": "templates/Pair.json", "overrides": [)") +
                                       override + "]}]}");
        try {
            tw.scenes().LoadScene(1);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << override << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(says));
        }
    }
}

TEST_F(SceneTest, MalformedSceneFileFailsWithPathPointerAndExpectation) {
    TestWorld tw(root);
    LogCapture log;
    try {
        tw.scenes().LoadScene("Broken");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "scenes/Broken.json: at /objects/0/components/0/fields/label: expected a string, got integer");
    }
    Write("scenes/Broken.json", "{\"objects\": [");
    // The asynchronous load does not throw to its caller: a failed operation counts as done and
    // carries the message in error().
    auto op = tw.scenes().LoadSceneAsync("Broken");
    tw.Step(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_THAT(op->error(), testing::HasSubstr("scenes/Broken.json: not valid JSON"));
}

}  // namespace
