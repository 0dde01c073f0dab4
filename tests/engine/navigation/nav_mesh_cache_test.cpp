// The navigation mesh cache: a second start of the same scene reads the mesh from disk instead
// of baking, a change of geometry or settings bakes anew, and a damaged file is baked over.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <DetourNavMesh.h>

#include <cstddef>
#include <cstring>
#include <functional>

#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "platform/navigation.h"
#include "support/engine_fixture.h"
#include "support/hostile_files.h"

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

// The key a load looks up, made body by body, is the key of the whole triangle soup a bake reads:
// a file written by any earlier build for the same geometry is found again.
TEST_F(NavMeshCaching, TheKeyMadeBodyByBodyIsTheKeyOfTheWholeSoup) {
    LoadScene(Scene(1.5f));
    std::vector<float> vertices;
    std::vector<int> triangles;
    PhysicsWorld::Current()->CollectTriangles(
        [](const Collider& c) { return c.GetGameObject().GetComponent<NavMeshAgent>() == nullptr; }, vertices,
        triangles);
    ASSERT_GT(triangles.size(), size_t(12));  // the ground and the wall, so the second is offset
    NavBakeSettings s;
    const auto* surface = Get<NavMeshSurface>("Surface");
    s.agentRadius = surface->agentRadius;
    s.agentHeight = surface->agentHeight;
    s.agentClimb = surface->agentClimb;
    s.agentSlope = surface->agentSlope;
    s.cellSize = surface->cellSize;
    s.cellHeight = surface->cellHeight;
    s.tileSize = surface->tileSize;
    const std::string path = Nav().LastCacheFile();
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh",
                  static_cast<unsigned long long>(NavMeshKey(vertices, triangles, s)));
    EXPECT_EQ(std::filesystem::path(path).filename().string(), name);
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

// The cache file as the game writes it: magic, key, the mesh's parameters, the tile count, each
// tile as x, y, size and Detour's bytes, then a checksum of all before it. A forger can write
// all of it, checksum included.
class CacheBytes {
public:
    explicit CacheBytes(const std::string& file) : file_(file) {
        std::ifstream in(file, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static constexpr size_t kParams = 16;
    static constexpr size_t kCount = kParams + sizeof(dtNavMeshParams);
    static constexpr size_t kFirstTile = kCount + 4;
    static constexpr size_t kFirstTileData = kFirstTile + 12;
    template <class T>
    void Put(size_t at, T v) {
        std::memcpy(&bytes_[at], &v, sizeof v);
    }
    template <class T>
    T Get(size_t at) const {
        T v;
        std::memcpy(&v, &bytes_[at], sizeof v);
        return v;
    }
    // Where the first tile's header field and first polygon lie.
    static size_t Header(size_t field) { return kFirstTileData + field; }
    size_t FirstPolygon() const {
        const int verts = Get<int>(Header(offsetof(dtMeshHeader, vertCount)));
        return kFirstTileData + ((sizeof(dtMeshHeader) + 3) & ~size_t{3}) + 12 * static_cast<size_t>(verts);
    }
    size_t FirstVertex() const { return kFirstTileData + ((sizeof(dtMeshHeader) + 3) & ~size_t{3}); }
    // The first tile's detail triangles and how many there are.
    size_t DetailTriangles(int& count) const {
        auto n = [&](size_t field) { return static_cast<size_t>(Get<int>(Header(field))); };
        count = static_cast<int>(n(offsetof(dtMeshHeader, detailTriCount)));
        return FirstPolygon() + sizeof(dtPoly) * n(offsetof(dtMeshHeader, polyCount)) +
               sizeof(dtLink) * n(offsetof(dtMeshHeader, maxLinkCount)) +
               sizeof(dtPolyDetail) * n(offsetof(dtMeshHeader, detailMeshCount)) +
               12 * n(offsetof(dtMeshHeader, detailVertCount));
    }
    // Writes the bytes back with a checksum that fits them.
    void Seal() {
        uint64_t h = 1469598103934665603ull;
        for (size_t i = 0; i + 8 < bytes_.size(); ++i) {
            h ^= static_cast<unsigned char>(bytes_[i]);
            h *= 1099511628211ull;
        }
        Put(bytes_.size() - 8, h);
        std::ofstream(file_, std::ios::binary | std::ios::trunc).write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    }

private:
    std::string file_;
    std::string bytes_;
};

TEST_F(NavMeshCaching, ForgedFieldsWithAValidChecksumAreBakedOverNeverTrusted) {
    struct Case {
        const char* name;
        std::function<void(CacheBytes&)> forge;
    };
    const auto header = [](size_t field) { return CacheBytes::Header(field); };
    const Case cases[] = {
        {"a billion tiles", [](CacheBytes& c) { c.Put(CacheBytes::kParams + offsetof(dtNavMeshParams, maxTiles), 1 << 30); }},
        {"polygon bits past the reference", [](CacheBytes& c) { c.Put(CacheBytes::kParams + offsetof(dtNavMeshParams, maxPolys), 1 << 20); }},
        {"no tile width", [](CacheBytes& c) { c.Put(CacheBytes::kParams + offsetof(dtNavMeshParams, tileWidth), 0.0f); }},
        {"more tiles than the mesh holds", [](CacheBytes& c) { c.Put(CacheBytes::kCount, 1u << 20); }},
        {"a tile larger than the file", [](CacheBytes& c) { c.Put(CacheBytes::kFirstTile + 8, 0x7fffffffu); }},
        {"twice the polygons", [&](CacheBytes& c) { c.Put(header(offsetof(dtMeshHeader, polyCount)), 2 * c.Get<int>(header(offsetof(dtMeshHeader, polyCount)))); }},
        {"a million vertices", [&](CacheBytes& c) { c.Put(header(offsetof(dtMeshHeader, vertCount)), 1000000); }},
        {"a negative vertex count", [&](CacheBytes& c) { c.Put(header(offsetof(dtMeshHeader, vertCount)), -5); }},
        {"no links", [&](CacheBytes& c) { c.Put(header(offsetof(dtMeshHeader, maxLinkCount)), 0); }},
        {"an off-mesh connection", [&](CacheBytes& c) { c.Put(header(offsetof(dtMeshHeader, offMeshConCount)), 1); }},
        {"another place", [&](CacheBytes& c) { c.Put(header(offsetof(dtMeshHeader, x)), 7); }},
        {"another version", [&](CacheBytes& c) { c.Put(header(offsetof(dtMeshHeader, version)), 99); }},
        {"an infinite bound", [&](CacheBytes& c) { c.Put(header(offsetof(dtMeshHeader, bmax)), INFINITY); }},
        {"a polygon corner past the vertices", [](CacheBytes& c) { c.Put<unsigned short>(c.FirstPolygon() + offsetof(dtPoly, verts), 0xfffe); }},
        {"a neighbour past the polygons", [](CacheBytes& c) { c.Put<unsigned short>(c.FirstPolygon() + offsetof(dtPoly, neis), 0x7ffe); }},
        {"a polygon of 200 corners", [](CacheBytes& c) { c.Put<unsigned char>(c.FirstPolygon() + offsetof(dtPoly, vertCount), 200); }},
        // Ground that does not tile: Detour's ray walk went round in circles, and the nearest
        // point off a polygon without an outlined detail read through a null pointer.
        {"a polygon its own neighbour", [](CacheBytes& c) { c.Put<unsigned short>(c.FirstPolygon() + offsetof(dtPoly, neis), 1); }},
        {"a corner far outside the tile", [](CacheBytes& c) { c.Put(c.FirstVertex(), 1e6f); }},
        {"a detail without an outline",
         [](CacheBytes& c) {
             int count = 0;
             const size_t at = c.DetailTriangles(count);
             for (int t = 0; t < count; ++t) c.Put<unsigned char>(at + 4 * static_cast<size_t>(t) + 3, 0);
         }},
        {"a detail triangle of one corner",
         [](CacheBytes& c) {
             int count = 0;
             const size_t at = c.DetailTriangles(count);
             c.Put<unsigned char>(at + 1, c.Get<unsigned char>(at));
             c.Put<unsigned char>(at + 2, c.Get<unsigned char>(at));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEngine();
        LoadScene(Scene());
        const std::string file = Nav().LastCacheFile();
        CacheBytes bytes(file);
        c.forge(bytes);
        bytes.Seal();
        StartEngine();
        LoadScene(Scene());
        EXPECT_EQ(Nav().CacheReads(), 0);
        EXPECT_EQ(Nav().Bakes(), 1);
        EXPECT_TRUE(engine->GetLog().Contains("is refused (")) << "the reason is said";
        Vec3 found;
        EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, found, 1));
        // Baked over: the next start reads the good mesh.
        StartEngine();
        LoadScene(Scene());
        EXPECT_EQ(Nav().CacheReads(), 1);
    }
}

TEST_F(NavMeshCaching, WhatIsNoRegularFileIsBakedOverAndNeverHangsTheLoad) {
    for (const HostileFile& f : kHostileFiles) {
        SCOPED_TRACE(f.name);
        StartEngine();
        LoadScene(Scene());
        const std::string file = Nav().LastCacheFile();
        MakeHostile(f, file);
        StartEngine();
        LoadScene(Scene());
        EXPECT_EQ(Nav().Bakes(), 1);
        EXPECT_TRUE(engine->GetLog().Contains("is refused ("));
        ASSERT_TRUE(NavMesh::HasMesh());
        StartEngine();
        LoadScene(Scene());
        if (std::string(f.name) == "a folder") {
            // A folder is not the game's to remove: the mesh is baked each time, and said so.
            EXPECT_EQ(Nav().Bakes(), 1);
            EXPECT_TRUE(std::filesystem::is_directory(file));
            EXPECT_TRUE(engine->GetLog().Contains("not cached"));
        } else {
            // Anything else is replaced by the mesh itself; a link is replaced, its target untouched.
            EXPECT_EQ(Nav().CacheReads(), 1);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        }
    }
}

TEST_F(NavMeshCaching, AFineGridOverAWideWorldIsRefusedAtOnce) {
    std::string problem;
    EXPECT_TRUE(engine->LoadSceneFromText("wide", R"({"objects": [
        {"name": "Surface", "components": [{"type": "NavMeshSurface", "cellSize": 0.01, "tileSize": 8}]},
        {"name": "Ground", "components": [{"type": "BoxCollider", "size": [90000, 1, 90000]}]}]})",
                                          problem))
        << problem;
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_TRUE(engine->GetLog().Contains("more than the 16384 a mesh may have (raise cellSize or tileSize)"));
}

// Detour walks every place of its tile grid that a query's box covers: an empty mesh forged with
// tiles a hundred-millionth of a metre wide made one query take minutes. The cache takes tile
// sizes the baker can make (8 cells of 0.01 m and up) and refuses finer ones.
TEST(NavMeshCacheParams, TilesFinerThanTheBakerMakesAreRefused) {
    const std::string folder = ::testing::TempDir() + "nw_nav_params_" + std::to_string(::getpid());
    const NavMeshCache cache(folder);
    std::filesystem::create_directories(folder);
    const struct {
        const char* name;
        float width, height;
        bool taken;
    } cases[] = {
        {"the forest's tiles", 12.8f, 12.8f, true},
        {"the baker's finest", 8 * 0.01f, 8 * 0.01f, true},
        {"a hundred-millionth of a metre wide", 1e-8f, 12.8f, false},
        {"narrower rows", 12.8f, 1e-19f, false},
        {"just finer than 5 cm", 0.049f, 0.049f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BakedNavMesh mesh;
        mesh.params.tileWidth = c.width;
        mesh.params.tileHeight = c.height;
        mesh.params.maxTiles = 1;
        mesh.params.maxPolys = 1;
        std::string problem;
        ASSERT_TRUE(cache.Write(7, mesh, problem)) << problem;
        BakedNavMesh read;
        std::string why;
        EXPECT_EQ(cache.Read(7, read, why), c.taken) << why;
        if (!c.taken) {
            EXPECT_EQ(why, "its tile size is not from 0.05 m to 100000 m");
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace nw::test
