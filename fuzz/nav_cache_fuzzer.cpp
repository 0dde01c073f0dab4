// The navigation cache as a forger would write it: any bytes, with the key and the checksum the
// game expects put in (a forger works those out as easily), read by the cache and, when it
// takes them, handed to Detour: the mesh made, a crowd agent walked over it, paths and rays
// asked of it. Nothing the cache lets through may crash Detour.
//
// NW_FUZZ_SEED_OUT=DIR writes a real cache file of a small baked mesh into DIR as a seed (less
// its checksum, which the target adds) and exits.
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <memory>

#include "engine/navigation/nav_mesh_cache.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr uint64_t kKey = 0x6e69676874776f6full;

uint64_t Checksum(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A floor of 20 x 20 m with a wall across, in tiles of 32 cells.
nw::BakedNavMesh SmallMesh() {
    const std::vector<float> v = {-10, 0, -10, 10, 0, -10, 10, 0, 10, -10, 0, 10,
                                  -4, 0, 0,   4, 0, 0,   4, 3, 0,  -4, 3, 0};
    const std::vector<int> t = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7};
    nw::NavBakeSettings s;
    s.tileSize = 32;
    s.cellSize = 0.25f;
    nw::BakedNavMesh mesh;
    std::string problem;
    nw::BakeNavMesh(v, t, s, mesh, problem);
    return mesh;
}

void WriteSeed(const char* dir) {
    const std::string folder = nw::fuzz::ScratchFolder() + "/seed";
    nw::NavMeshCache cache(folder);
    std::string problem;
    if (!cache.Write(kKey, SmallMesh(), problem)) std::exit(1);
    std::ifstream in(cache.PathOf(kKey), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(bytes.size() - sizeof(uint64_t));
    nw::fuzz::WriteFile(std::string(dir) + "/small.navmesh", bytes);
    std::exit(0);
}

struct FreeMesh {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct FreeCrowd {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

void Walk(const nw::BakedNavMesh& baked) {
    std::unique_ptr<dtNavMesh, FreeMesh> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&baked.params))) return;
    for (const auto& tile : baked.tiles) {
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.bytes.size()), DT_ALLOC_PERM));
        std::memcpy(data, tile.bytes.data(), tile.bytes.size());
        if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.bytes.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
        }
    }
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), 256))) return;
    dtQueryFilter filter;
    const float extents[3] = {30, 30, 30};
    const float from[3] = {-8, 0, -8}, to[3] = {8, 0, 8};
    dtPolyRef start = 0, end = 0;
    float startAt[3], endAt[3];
    query->findNearestPoly(from, extents, &filter, &start, startAt);
    query->findNearestPoly(to, extents, &filter, &end, endAt);
    if (!start || !end) return;
    dtPolyRef path[64];
    int count = 0;
    query->findPath(start, end, startAt, endAt, &filter, path, &count, 64);
    float straight[3 * 16];
    int corners = 0;
    if (count > 0) query->findStraightPath(startAt, endAt, path, count, straight, nullptr, nullptr, &corners, 16);
    float t = 0, normal[3];
    query->raycast(start, startAt, endAt, &filter, &t, normal, path, &count, 64);
    std::unique_ptr<dtCrowd, FreeCrowd> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(4, 1, mesh.get())) return;
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2;
    params.maxAcceleration = 8;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 6;
    params.pathOptimizationRange = 15;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE;
    const int agent = crowd->addAgent(startAt, &params);
    if (agent < 0) return;
    crowd->requestMoveTarget(agent, end, endAt);
    for (int i = 0; i < 5; ++i) crowd->update(0.1f, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("NW_FUZZ_SEED_OUT")) WriteSeed(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const nw::NavMeshCache cache(nw::fuzz::ScratchFolder() + "/navmesh");
    static const std::string path = [] {
        std::filesystem::create_directories(nw::fuzz::ScratchFolder() + "/navmesh");
        return cache.PathOf(kKey);
    }();
    std::string bytes(nw::fuzz::Text(data, size));
    if (bytes.size() >= 16) std::memcpy(bytes.data() + 8, &kKey, sizeof kKey);
    const uint64_t sum = Checksum(bytes);
    bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    nw::fuzz::WriteFile(path, bytes);
    nw::BakedNavMesh mesh;
    std::string why;
    if (cache.Read(kKey, mesh, why)) Walk(mesh);
    return 0;
}
