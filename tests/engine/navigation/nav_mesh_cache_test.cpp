// The navigation mesh cache: a second start of the same scene reads the mesh from disk instead
// of baking, a change of geometry or settings bakes anew, and a damaged file is baked over.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/navigation/navigation_world.h"
#include "platform/navigation.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

std::string Scene(float wallX = 0, float agentRadius = 0.4f) {
    return R"({"objects": [
        {"name": "Surface", "components": [{"type": "NavMeshSurface", "tileSize": 64, "agentRadius": )" +
           std::to_string(agentRadius) + R"(}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
        {"name": "Wall", "position": [)" + std::to_string(wallX) + R"(, 1.5, 0], "components": [
            {"type": "BoxCollider", "size": [12, 3, 1]}]},
        {"name": "Walker", "position": [1, 0, -8], "components": [{"type": "NavMeshAgent"}]}
    ]})";
}

class NavMeshCaching : public EngineTest {
protected:
    NavigationWorld& Nav() { return *NavigationWorld::Current(); }
};

TEST_F(NavMeshCaching, SecondStartOfTheSameSceneReadsTheMeshInsteadOfBaking) {
    LoadScene(Scene());
    EXPECT_EQ(Nav().Bakes(), 1);
    EXPECT_EQ(Nav().CacheReads(), 0);
    std::string file = Nav().LastCacheFile();
    EXPECT_EQ(file.rfind(navMeshCache, 0), 0u) << file << " lies in the test's own folder";
    EXPECT_TRUE(std::filesystem::exists(file));

    StartEngine();
    LoadScene(Scene());
    EXPECT_EQ(Nav().Bakes(), 0);
    EXPECT_EQ(Nav().CacheReads(), 1);
    EXPECT_EQ(Nav().LastCacheFile(), file);
    // The mesh read back works like the baked one.
    NavMeshAgent* a = Get<NavMeshAgent>("Walker");
    ASSERT_TRUE(a->IsOnNavMesh());
    ASSERT_TRUE(a->SetDestination({1, 0, 8}));
    Seconds(10);
    EXPECT_LT(Vec3::Distance(Object("Walker")->GetTransform().Position(), {1, 0, 8}), 0.2f);
}

TEST_F(NavMeshCaching, ChangedGeometryOrSettingsBakeAnew) {
    struct Case {
        const char* name;
        float wallX;
        float radius;
        int bakes;  // counted over the whole run of cases
    };
    const std::array<Case, 4> cases{{
        {"first", 0, 0.4f, 1},
        {"the same again", 0, 0.4f, 1},
        {"the wall moved", 2, 0.4f, 2},
        {"a wider agent", 2, 0.6f, 3},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene(Scene(c.wallX, c.radius));
        EXPECT_EQ(Nav().Bakes(), c.bakes);
    }
}

TEST_F(NavMeshCaching, DamagedFileIsBakedOver) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& file);
    };
    const std::array<Case, 3> cases{{
        {"cut short", [](const std::string& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
        {"empty", [](const std::string& f) { std::ofstream(f, std::ios::trunc).flush(); }},
        {"tile bytes overwritten",
         [](const std::string& f) {
             auto size = std::filesystem::file_size(f);
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(static_cast<std::streamoff>(size - 2000));
             std::string junk(2000, '\x5a');
             io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEngine();
        LoadScene(Scene());
        std::string file = Nav().LastCacheFile();
        ASSERT_TRUE(std::filesystem::exists(file));
        c.damage(file);
        StartEngine();
        LoadScene(Scene());
        EXPECT_EQ(Nav().Bakes(), 1);
        EXPECT_EQ(Nav().CacheReads(), 0);
        ASSERT_TRUE(NavMesh::HasMesh());
        Vec3 found;
        EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, found, 1));
        // Baked over, so the third start reads it again.
        StartEngine();
        LoadScene(Scene());
        EXPECT_EQ(Nav().CacheReads(), 1);
        EXPECT_EQ(Nav().Bakes(), 0);
    }
}

}  // namespace
}  // namespace nw::test
