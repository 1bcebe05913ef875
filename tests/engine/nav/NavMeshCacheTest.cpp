// A level's baked navigation mesh is kept beside its content and read back
// at the next load; a kept bake that no longer fits the level, or is
// damaged, is baked again and replaced, never trusted.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;
using testing_support::LogCapture;
using testing_support::TestWorld;

// Runs whole level loads against a temporary content folder and checks whether the navigation mesh
// came from the kept file or from a fresh bake. The constructor registers the nav types and writes
// a 20-metre level before anything loads. LoadLevel builds a new TestWorld over the same folder,
// so a later load can find what an earlier one left on disk. The tests change the level or the
// kept mesh between loads and compare the returned Load summaries.
struct NavMeshCacheTest : testing::Test {
    testing_support::TempContent root{{"scenes/Level.json"}, "navcache"};
    // The file name joins the scene's name and the surface object's name, so it must follow if
    // Level() renames either.
    std::filesystem::path kept = root / "navmesh/Level.Surface.navmesh";

    NavMeshCacheTest() {
        RegisterNavTypes();
        Level(20);
    }

    void Write(const std::string& path, const std::string& text) { root.Write(path, text); }
    // Ground `size` metres across with a pillar in the middle.
    void Level(int size) {
        // With collider collection off, the two NavMeshSource boxes are the level's geometry. The
        // ground is 1 thick and centred at y -0.5, which puts its top at y = 0; the pillar stands
        // on it over x and z -1..1.
        Write("scenes/Level.json", R"({"objects": [
          {"name": "Surface", "components": [{"type": "NavMeshSurface", "fields": {"collectColliders": false}}]},
          {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "NavMeshSource",
              "fields": {"size": [)" + std::to_string(size) + ", 1, " + std::to_string(size) + R"(]}}]},
          {"name": "Pillar", "position": [0, 1, 0], "components": [{"type": "NavMeshSource", "fields": {"size": [2, 2, 2]}}]}
        ]})");
    }

    struct Load {
        bool fromCache = false;
        int polygons = 0;
        bool walkable = false;  // a point on the ground, off the pillar, is on the mesh
        bool pillarFree = false;
    };
    Load LoadLevel() {
        TestWorld tw(root);
        tw.scenes().LoadScene(0);
        tw.Step();
        auto& nav = tw.engine().Module<NavMeshWorld>();
        NavMeshHit hit;
        // On the 20-metre ground, which reaches 10 each way, (5, 0, 5) is on the mesh. On the
        // 8-metre one the edge is at 4, far beyond the 0.1 search distance.
        Load load{nav.meshFromCache(), nav.polygonCount(), NavMesh::SamplePosition({5, 0, 5}, hit, 0.1f, NavMesh::AllAreas)};
        // The pillar's sides are 1 from its centre, so a search of 0.5 finds nothing unless the
        // mesh wrongly runs beneath it.
        load.pillarFree = !NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas);
        return load;
    }
};

TEST_F(NavMeshCacheTest, FirstLoadBakesAndKeepsTheMeshTheNextReadsIt) {
    LogCapture log;
    const Load first = LoadLevel();
    EXPECT_FALSE(first.fromCache);
    ASSERT_TRUE(first.walkable);
    ASSERT_TRUE(std::filesystem::exists(kept));

    const Load second = LoadLevel();
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.polygons, first.polygons);
    EXPECT_TRUE(second.walkable);
    EXPECT_TRUE(second.pillarFree);
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(NavMeshCacheTest, ChangedGeometryIsBakedAgainWithoutComplaint) {
    LogCapture log;
    LoadLevel();
    Level(8);  // the far corner (5, 5) is beyond the new ground's edge
    const Load changed = LoadLevel();
    EXPECT_FALSE(changed.fromCache);
    EXPECT_FALSE(changed.walkable);
    EXPECT_TRUE(log.warnings().empty());
    const Load again = LoadLevel();
    EXPECT_TRUE(again.fromCache);
    // Still not walkable, so the file read back holds the smaller level's bake and not the first
    // one.
    EXPECT_FALSE(again.walkable);
}

TEST_F(NavMeshCacheTest, DamagedKeptMeshIsNamedBakedAgainAndReplaced) {
    const Load baked = LoadLevel();
    std::ifstream in(kept, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ASSERT_GT(good.size(), 64u);
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // XOR with a non-zero value is certain to change the byte, whatever it held, and keeps the
    // file's length.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5A);
    std::string badHeader = good;
    badHeader[0] = 'X';
    const Damage damages[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"header only", good.substr(0, 20)},
        {"empty", ""},
        {"a flipped byte", flipped},
        {"not a mesh", badHeader},
        {"overlong", good + "trailing"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // disk before the level loads.
        std::ofstream(kept, std::ios::binary | std::ios::trunc) << d.bytes;
        LogCapture log;
        const Load load = LoadLevel();
        EXPECT_FALSE(load.fromCache);
        EXPECT_TRUE(load.walkable);
        EXPECT_EQ(load.polygons, baked.polygons);
        // An empty file must still be baked again, but no warning is required for it.
        if (!d.bytes.empty()) {
            ASSERT_EQ(log.warnings().size(), 1u);
            EXPECT_NE(log.warnings()[0].find(kept.string()), std::string::npos) << log.warnings()[0];
        }
        EXPECT_TRUE(LoadLevel().fromCache) << "the damaged file was replaced";
    }
}

}  // namespace
