// Dictionaries keep insertion order in memory and in files, whatever their key type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/OrderedMap.h"
#include "engine/core/Serde.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

// The numbers leave a gap between Gems (1) and Tickets (5), so a key cannot double as an index. In
// the JSON of these tests such keys appear by name, never by number.
enum class Currency { Coins = 0, Gems = 1, Tickets = 5 };

}  // namespace

// A specialization of an engine template must stand in a namespace that encloses engine, so the
// unnamed namespace is closed before this and opened again after it.
template <> struct engine::EnumNames<Currency> {
    static constexpr std::pair<Currency, std::string_view> members[] = {
        {Currency::Coins, "Coins"}, {Currency::Gems, "Gems"}, {Currency::Tickets, "Tickets"}};
};

namespace {

// Collects keys by plain iteration, so the result is the map's own order and the ElementsAre
// checks below test order as well as content.
template <class K> std::vector<K> Keys(const OrderedMap<K, int>& map) {
    std::vector<K> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
}

TEST(OrderedMap, KeepsInsertionOrderThroughAssignEraseAndCopy) {
    OrderedMap<std::string, int> map;
    map["zeta"] = 1;
    map["alpha"] = 2;
    map.insert_or_assign("mid", 3);
    map.insert_or_assign("zeta", 10);  // an existing key keeps its place
    EXPECT_THAT(Keys(map), testing::ElementsAre("zeta", "alpha", "mid"));
    EXPECT_EQ(map.at("zeta"), 10);

    EXPECT_EQ(map.erase("alpha"), 1u);
    map["alpha"] = 4;  // back, at the end
    EXPECT_THAT(Keys(map), testing::ElementsAre("zeta", "mid", "alpha"));

    OrderedMap<std::string, int> copy = map;
    // The copy is changed in three ways while the source is checked afterwards. If the copy's
    // lookup still led to the source's entries, map.at("mid") would give 99 instead of 3.
    copy["mid"] = 99;
    copy.erase(copy.find("zeta"));
    EXPECT_EQ(map.at("mid"), 3);
    EXPECT_THAT(Keys(map), testing::ElementsAre("zeta", "mid", "alpha"));
    EXPECT_THAT(Keys(copy), testing::ElementsAre("mid", "alpha"));
    EXPECT_TRUE(copy.contains(std::string_view("alpha")));
    EXPECT_FALSE(copy.contains("zeta"));

    OrderedMap<std::string, int> assigned;
    assigned["old"] = 1;
    // Assigning over a filled map must drop its old entry, so "old" may not show up among the
    // keys.
    assigned = copy;
    EXPECT_THAT(Keys(assigned), testing::ElementsAre("mid", "alpha"));
    EXPECT_EQ(assigned.find("alpha")->second, 4);
    OrderedMap<std::string, int> moved = std::move(copy);
    // Lookup has to work after the move as well as iteration. "zeta" was erased from the copy
    // earlier, so at() throws for it here.
    EXPECT_EQ(moved.find("alpha")->second, 4);
    EXPECT_THROW(moved.at("zeta"), std::out_of_range);
}

// Read then write gives back the very text; a key added since goes at the end.
template <class K> void ExpectRoundTrip(const std::string& text, K newKey, const std::string& withNewKey) {
    using Dictionary = OrderedMap<K, int>;
    ReadContext read("dict.json");
    WriteContext write;
    Dictionary map;
    Serde<Dictionary>::Read(Json::parse(text), map, read);
    EXPECT_EQ(Serde<Dictionary>::Write(map, write).dump(), text);
    // The new key must not occur in the text, or this would change a value in place instead of
    // appending.
    map[newKey] = 7;
    EXPECT_EQ(Serde<Dictionary>::Write(map, write).dump(), withNewKey);
}

TEST(OrderedMapSerde, RoundTripsByteExactAndAppendsNewKeys) {
    ExpectRoundTrip<std::string>(R"({"zeta":1,"alpha":2,"mid":3})", "beta", R"({"zeta":1,"alpha":2,"mid":3,"beta":7})");
    ExpectRoundTrip<Currency>(R"({"Tickets":5,"Coins":2})", Currency::Gems, R"({"Tickets":5,"Coins":2,"Gems":7})");
    // Neither numeric nor text order gives 10, 2, -3, so a sorting container on either side would
    // fail. The new key 0 also lands last, not between -3 and 2.
    ExpectRoundTrip<int>(R"({"10":1,"2":2,"-3":3})", 0, R"({"10":1,"2":2,"-3":3,"0":7})");
    // This is the largest 64-bit unsigned value. It fits no signed 64-bit integer and a double
    // cannot hold it exactly, so the key has to be parsed as unsigned.
    ExpectRoundTrip<std::uint64_t>(R"({"18446744073709551615":1})", 5u, R"({"18446744073709551615":1,"5":7})");
}

TEST(OrderedMapSerde, BadKeysNameThePointerAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The map comes in by value, which makes decltype(map) a plain map type that can select the
    // Serde. The empty maps passed below serve to carry that type.
    auto expectFailure = [](auto map, const Case& c) {
        SCOPED_TRACE(c.json);
        ReadContext ctx("dict.json");
        try {
            Serde<decltype(map)>::Read(Json::parse(c.json), map, ctx);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    };
    expectFailure(OrderedMap<Currency, int>{}, {R"({"Coins":1,"Diamonds":2})",
                                                "dict.json: at /Diamonds: expected a member name of the enum as the key"});
    expectFailure(OrderedMap<int, int>{}, {R"({"1.5":1})", "dict.json: at /1.5: expected an integer as the key"});
    expectFailure(OrderedMap<int, int>{}, {R"({" 1":1})", "dict.json: at / 1: expected an integer as the key"});
    // One above the largest std::uint8_t, 255. The key must be refused by range, not wrapped round
    // to 0.
    expectFailure(OrderedMap<std::uint8_t, int>{}, {R"({"256":1})", "dict.json: at /256: expected an integer as the key"});
    // Both texts parse to the integer 1, so duplicates are judged by the converted key and not by
    // its spelling.
    expectFailure(OrderedMap<int, int>{}, {R"({"1":1,"01":2})", "dict.json: at /01: duplicate key"});
    expectFailure(OrderedMap<std::string, int>{}, {R"([1])", "dict.json: at /: expected an object, got array"});
}

struct Wallet {
    OrderedMap<Currency, int> amounts;
    OrderedMap<std::string, std::string> labels;
    static void Reflect(TypeBuilder<Wallet>& t) { t.Field("amounts", &Wallet::amounts).Field("labels", &Wallet::labels); }
};

TEST(OrderedMapSerde, RecordFieldsRoundTrip) {
    // Gems stands before Coins and "b" before "a", against both enum and alphabetical order, so
    // the final text comparison also proves order inside a record's fields.
    const std::string text = R"({"amounts":{"Gems":3,"Coins":10},"labels":{"b":"x","a":"y"}})";
    ReadContext read("wallet.json");
    WriteContext write;
    Wallet wallet;
    Serde<Wallet>::Read(Json::parse(text), wallet, read);
    EXPECT_EQ(wallet.amounts.at(Currency::Coins), 10);
    EXPECT_EQ(Serde<Wallet>::Write(wallet, write).dump(), text);
}

}  // namespace
