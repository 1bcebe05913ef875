/*
 * Checks how value assets and the references that wrap them store a value and tell listeners about
 * it. An asset raises its event only when the stored value changes, while a reference holding its
 * own value raises on each assignment. A reference that points at an asset reads and hears that
 * asset and refuses writes, but falls back to its own value when no asset is set. References get
 * that mode by being read from JSON, so errors in the JSON are checked too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/values/ValueAsset.h"
#include "core/values/ValueReference.h"
#include "tests/core/ToolkitFixture.h"

using engine::Json;
using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

struct ValueReferences : toolkit_test::ToolkitWorld {};

TEST_F(ValueReferences, AssetRaisesOnlyOnChangeAfterStoring) {
    IntAsset asset;
    asset.SetValue(3);
    std::vector<int> heard;
    asset.ValueChanged.Subscribe([&](int v) {
        // The new value must be stored before listeners run, because they may read the asset
        // instead of the argument.
        EXPECT_EQ(asset.Value(), v);
        heard.push_back(v);
    });
    // 3 is already stored, so this raises nothing; 4 differs and raises, and the explicit invoke
    // raises again with the current value, giving 4, 4.
    asset.SetValue(3);
    asset.SetValue(4);
    asset.InvokeValueChangedEvent();
    EXPECT_THAT(heard, ElementsAre(4, 4));

    StringAsset text;
    std::vector<std::string> texts;
    text.ValueChanged.Subscribe([&](const std::string& v) { texts.push_back(v); });
    // A new string asset already holds the empty string, so this is no change.
    text.SetValue("");
    text.SetValue("a");
    text.SetValue("a");
    EXPECT_THAT(texts, ElementsAre("a"));

    AnimationCurveAsset curve;
    int curveChanges = 0;
    curve.ValueChanged.Subscribe([&](const engine::AnimationCurve&) { ++curveChanges; });
    curve.SetValue(engine::AnimationCurve::Linear(0, 0, 1, 1));
    // A separately built curve with equal keys counts as the same value.
    curve.SetValue(engine::AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_EQ(curveChanges, 1);
    EXPECT_FLOAT_EQ(AnimationCurveReference(curve.Value()).Value().Evaluate(0.5f), 0.5f);
}

TEST_F(ValueReferences, LocalValueRaisesOnEveryAssignment) {
    FloatReference speed(2.0f);
    std::vector<float> heard;
    auto handle = speed.AddValueChanged([&](float v) { heard.push_back(v); });
    speed.SetValue(2.0f);
    speed.SetValue(2.0f);
    speed.SetValue(3.0f);
    speed.RemoveValueChanged(handle);
    speed.SetValue(4.0f);
    EXPECT_THAT(heard, ElementsAre(2.0f, 2.0f, 3.0f));
    EXPECT_EQ(static_cast<float>(speed), 4.0f);
}

TEST_F(ValueReferences, AssetBackedReferenceReadsAndHearsTheAssetAndRefusesWrites) {
    auto& asset = AddAsset<FloatAsset>("test/speed.json");
    asset.SetValue(5.0f);
    FloatReference speed;
    struct AssetsContext : engine::ReadContext {
        using ReadContext::ReadContext;
        engine::AssetDatabase* db = nullptr;
        engine::DataAsset* LoadAsset(std::string_view path) override { return &db->LoadAsset(path); }
    } read("test");
    // Must be set before Read, since LoadAsset dereferences it.
    read.db = &assets;
    engine::Serde<FloatReference>::Read(
        Json::parse(R"({"_useValue": false, "_value": 1.0, "_assetReference": {"asset": "test/speed.json"}})"), speed, read);

    EXPECT_EQ(speed.Value(), 5.0f);
    std::vector<float> heard;
    speed.AddValueChanged([&](float v) { heard.push_back(v); });

    LogCapture log;
    speed.SetValue(9.0f);
    EXPECT_THAT(log.warnings(), ElementsAre("You are trying to modify asset reference value!"));
    EXPECT_EQ(speed.Value(), 5.0f);
    EXPECT_EQ(asset.Value(), 5.0f);

    // The listener was added through the reference but hears the asset; the refused 9 never
    // reached it.
    asset.SetValue(6.0f);
    EXPECT_THAT(heard, ElementsAre(6.0f));

    engine::WriteContext write;
    // The local value is still 1.0: neither the refused 9 nor the asset's 5 and 6 was copied into
    // it.
    EXPECT_EQ(engine::Serde<FloatReference>::Write(speed, write),
              Json::parse(R"({"_useValue": false, "_value": 1.0, "_assetReference": {"asset": "test/speed.json"},
                              "_editAsset": false})"));
}

TEST_F(ValueReferences, ReferenceWithoutItsAssetFallsBackToTheLocalValue) {
    IntReference capacity;
    engine::ReadContext ctx("test");
    engine::Serde<IntReference>::Read(Json::parse(R"({"_useValue": false, "_value": 7})"), capacity, ctx);
    EXPECT_EQ(capacity.Value(), 7);
    int heard = 0;
    auto handle = capacity.AddValueChanged([&](int) { ++heard; });
    EXPECT_TRUE(handle);
    // Removal also resets the caller's handle, so it tests false afterwards.
    capacity.RemoveValueChanged(handle);
    EXPECT_FALSE(handle);
}

TEST_F(ValueReferences, SettingTheAssetCopiesItsValueIntoALocalReference) {
    Vector3Asset asset;
    asset.SetValue({1, 2, 3});
    Vector3Reference offset;
    std::vector<glm::vec3> heard;
    offset.AddValueChanged([&](const glm::vec3& v) { heard.push_back(v); });
    // The reference uses its own value by default, so the asset's value is copied in and raised
    // once.
    offset.SetAssetReference(&asset);
    EXPECT_EQ(offset.Value(), glm::vec3(1, 2, 3));
    EXPECT_THAT(heard, ElementsAre(glm::vec3(1, 2, 3)));
    offset.SetAssetReference(nullptr);  // no value to copy
    EXPECT_EQ(offset.Value(), glm::vec3(1, 2, 3));
}

TEST_F(ValueReferences, MalformedReferenceNamesTheField) {
    BoolReference flag;
    engine::ReadContext ctx("scenes/test.json");
    try {
        engine::Serde<BoolReference>::Read(Json::parse(R"({"_useValue": true, "_valu": true})"), flag, ctx);
        FAIL() << "read an unknown field";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("scenes/test.json"));
        EXPECT_THAT(e.what(), testing::HasSubstr("_valu"));
    }
}

}  // namespace
