/*
 * Checks the store that keeps settings as text under keys. Defaults from the assets fill in what
 * an earlier run did not save, Get and Set work on the result, listeners hear changes, and the
 * SaveManager writes everything out as one JSON object. Defaults and the earlier run have to be in
 * place before CreateSettings builds the database over them. The last test covers the conversions
 * between text and on/off, number and index values without any database.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/settings/SettingValueText.h"
#include "tests/shell/settings/SettingsFixture.h"

using settings_testing::SettingsFixture;
using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

class SettingsDatabaseTest : public SettingsFixture {
protected:
    SettingsDatabaseTest() {
        // Two lists make two assets, so the tests also cover gathering defaults from more than
        // one.
        SetDefaults({{{"sound", "True"}, {"music", "True"}}, {{"fpsIndex", "1"}, {"renderScale", "0.75"}}});
    }
};

// No Set is called before the save, so the defaults themselves must be written, and the two lists
// follow each other in the output.
TEST_F(SettingsDatabaseTest, AFirstRunHoldsEveryDefaultAndTheFirstCycleWritesThemAll) {
    CreateSettings();
    EXPECT_EQ(SettingsDatabase::Get("sound"), "True");
    EXPECT_EQ(SettingsDatabase::Get("renderScale"), "0.75");
    SaveManager::ForceSave();
    // In the order the defaults list them: the save keeps insertion order.
    EXPECT_EQ(Saved().dump(), R"({"sound":"True","music":"True","fpsIndex":"1","renderScale":"0.75"})");
}

TEST_F(SettingsDatabaseTest, StoredValuesBeatDefaultsAndKeysNoDefaultListsStayUsable) {
    // The earlier build defaulted music to off and knew a key this one doesn't.
    StoreEarlierRun({{"music", "False"}, {"legacyHints", "7"}});
    SettingsDatabase& settings = CreateSettings();
    EXPECT_EQ(SettingsDatabase::Get("music"), "False") << "the player's choice beats the new default";
    EXPECT_EQ(SettingsDatabase::Get("sound"), "True");

    LogCapture log;
    EXPECT_EQ(SettingsDatabase::Get("legacyHints"), "7");
    // Reading a key makes no listener entry; the entry appears with the first AddChangeListener.
    EXPECT_FALSE(settings.HasListenerEntry("legacyHints"));
    SettingsDatabase::Set("legacyHints", "8");  // nobody listens: nothing to look up
    EXPECT_EQ(SettingsDatabase::Get("legacyHints"), "8");
    std::vector<std::string> heard;
    auto handle = SettingsDatabase::AddChangeListener("legacyHints", [&](const std::string& v) { heard.push_back(v); });
    EXPECT_TRUE(handle);
    EXPECT_TRUE(settings.HasListenerEntry("legacyHints"));
    SettingsDatabase::Set("legacyHints", "9");
    SettingsDatabase::RemoveChangeListener("legacyHints", handle);
    SettingsDatabase::Set("legacyHints", "10");
    // "8" was set before the listener was added and "10" after it was removed, so "9" is all it
    // heard.
    EXPECT_THAT(heard, ElementsAre("9"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    SaveManager::ForceSave();
    // Stored keys keep their places; keys new to this build follow them.
    EXPECT_EQ(Saved().dump(),
              R"({"music":"False","legacyHints":"10","sound":"True","fpsIndex":"1","renderScale":"0.75"})");
}

// The first wait shows that an unchanged store is not written, so the later write must come from
// Set, which marks the SaveManager dirty by itself.
TEST_F(SettingsDatabaseTest, ASettingChangeAloneReachesTheNextAutoSave) {
    CreateSettings(/*autoSave=*/true);
    tw.StepSeconds(1.5);
    ASSERT_TRUE(Saved().is_null()) << "nothing changed, nothing written";
    SettingsDatabase::Set("sound", SettingValueText::WriteOnOff(false));
    EXPECT_TRUE(SaveManager::Instance()->IsDirty());
    tw.StepSeconds(1.5);
    EXPECT_EQ(Saved()["sound"], "False");
}

// Four calls make four errors: Get, Set, AddChangeListener and Get again. A failed Get returns an
// empty string and a failed subscription a handle that tests false.
TEST_F(SettingsDatabaseTest, UnknownKeysAreReportedAndChangeNothing) {
    CreateSettings();
    LogCapture log;
    EXPECT_EQ(SettingsDatabase::Get("nope"), "");
    SettingsDatabase::Set("nope", "1");
    EXPECT_FALSE(SettingsDatabase::AddChangeListener("nope", [](const std::string&) {}));
    EXPECT_EQ(SettingsDatabase::Get("nope"), "") << "Set does not add a key";
    ASSERT_EQ(log.errors().size(), 4u);
    EXPECT_EQ(log.errors().front(), "Setting for key [nope] was not found in database");
}

TEST_F(SettingsDatabaseTest, AKeyListedTwiceIsReportedAndTheFirstDefaultHolds) {
    // Replaces the fixture's defaults: _holder now points at the new holder, and CreateSettings
    // passes that one on.
    SetDefaults({{{"sound", "True"}}, {{"sound", "False"}}});
    LogCapture log;
    CreateSettings();
    EXPECT_EQ(SettingsDatabase::Get("sound"), "True");
    ASSERT_EQ(log.errors().size(), 1u);
    // Paths count from 0, so Defaults1.json is the second list, the one that repeats the key.
    EXPECT_THAT(log.errors().front(), testing::HasSubstr("assets/settings/Defaults1.json"));
}

// The stored values are not strings. The boolean false reads as "False" and the number 2 as "2",
// with no error; the object can't be turned into text, so its default holds and one error names
// the key.
TEST_F(SettingsDatabaseTest, AMangledEntryKeepsWhatStillReadsAsText) {
    StoreEarlierRun({{"sound", false}, {"fpsIndex", 2}, {"music", {{"x", 1}}}});
    LogCapture log;
    CreateSettings();
    EXPECT_EQ(SettingsDatabase::Get("sound"), "False");
    EXPECT_EQ(SettingsDatabase::Get("fpsIndex"), "2");
    EXPECT_EQ(SettingsDatabase::Get("music"), "True") << "an object has no text meaning: the default";
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors().front(), testing::HasSubstr("[music]"));
}

TEST(SettingValueText, ValuesReadAsTheirKind) {
    struct Case {
        const char* text;
        bool onOff;
        float number;
        int index;
    };
    // Both number readers answer -1 for text they can't use, so "-1" and "abc" come out alike.
    // "1.5" is a number but no index, since an index must be whole, and on/off is true just for
    // "true" in whatever case, not for "yes".
    const Case cases[] = {
        {"True", true, -1, -1},   {"tRuE", true, -1, -1},  {"False", false, -1, -1}, {"yes", false, -1, -1},
        {"0.75", false, 0.75f, -1}, {"2", false, 2, 2},     {"-1", false, -1, -1},    {"1.5", false, 1.5f, -1},
        {"", false, -1, -1},      {"abc", false, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingValueText::ReadOnOff(c.text), c.onOff) << c.text;
        EXPECT_FLOAT_EQ(SettingValueText::ReadNumber(c.text), c.number) << c.text;
        EXPECT_EQ(SettingValueText::ReadIndex(c.text), c.index) << c.text;
    }
    EXPECT_EQ(SettingValueText::WriteOnOff(false), "False");
    EXPECT_EQ(SettingValueText::WriteNumber(0.75f), "0.75");
    EXPECT_EQ(SettingValueText::WriteNumber(1.0f), "1");
    // 0.1 has no exact binary form, so the written text needs enough digits to read back as the
    // same float, within the few units of rounding the check allows.
    EXPECT_FLOAT_EQ(SettingValueText::ReadNumber(SettingValueText::WriteNumber(0.1f)), 0.1f);
}

}  // namespace
