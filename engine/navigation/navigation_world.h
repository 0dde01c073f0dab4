// The scene's navigation mesh (Detour), the crowd that moves the agents over it, and the
// agents' bookkeeping. The mesh is made when a scene has loaded; the crowd moves once a frame.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/current.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "platform/navigation.h"

namespace nw {

class PhysicsWorld;

class NavigationWorld {
public:
    // `physics`: the collision world the mesh is baked from (nullptr: no mesh can be baked).
    NavigationWorld(Log& log, PhysicsWorld* physics, std::string cacheFolder);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The world agents of the running engine join; nullptr when there is none.
    static NavigationWorld* Current() { return nw::Current<NavigationWorld>::Get(); }

    // Drops the mesh before the scene is replaced, so the next scene's agents are not placed
    // on this one's.
    void Clear();
    // Makes the loaded scene's mesh (read from the cache or baked), when the scene has a
    // NavMeshSurface, then places every agent anew.
    void OnSceneLoaded();
    // One crowd update for all agents, then their objects follow.
    void Update(float dt);

    // ---- agents ----
    void AddAgent(NavMeshAgent& a);
    void RemoveAgent(NavMeshAgent& a);
    bool SetDestination(NavMeshAgent& a, Vec3 target);
    bool Warp(NavMeshAgent& a, Vec3 position);
    void ResetPath(NavMeshAgent& a);
    float RemainingDistance(const NavMeshAgent& a) const;

    // ---- the mesh ----
    bool HasMesh() const { return mesh_ != nullptr; }
    // The Detour mesh itself (nullptr without one), for benchmarks that query it directly.
    const dtNavMesh* DetourMesh() const { return mesh_.get(); }
    bool SamplePosition(Vec3 source, float maxDistance, Vec3& result) const;

    // What the last scene load did, for tests and the log.
    int Bakes() const { return bakes_; }
    int CacheReads() const { return cacheReads_; }
    const std::string& LastCacheFile() const { return lastCacheFile_; }

private:
    struct FreeMesh {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };
    struct FreeCrowd {
        void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    };

    bool Load(const NavMeshSurface& surface);
    // Hands the tiles to Detour, emptying each of `baked`'s as it goes: the mesh is never held
    // twice over.
    bool Install(BakedNavMesh& baked, int maxAgents, float agentRadius);
    bool Place(NavMeshAgent& a, Vec3 position);
    void Unplace(NavMeshAgent& a);
    void ApplyParameters(NavMeshAgent& a);
    void RequestMove(NavMeshAgent& a);
    void Follow(NavMeshAgent& a, float dt);
    void Refuse(NavMeshAgent& a, const std::string& why);
    // The mesh point nearest a destination (false: none near enough). The answer for the last
    // target asked is kept until the mesh changes: the hunters of a frame all ask for the
    // player's, and the search of the polygons around it is most of what setting one costs.
    bool NearestToDestination(Vec3 target, dtPolyRef& ref, float* nearest);
    // Where the last full move request of the agent in this crowd slot aimed.
    float* PlannedFor(int crowdIndex);

    Log& log_;
    PhysicsWorld* physics_;
    NavMeshCache cache_;
    std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    dtQueryFilter filter_;
    float placeExtents_[3] = {1, 1.5f, 1};
    struct Nearest {
        bool kept = false;  // the fields below answer for `target` on the current mesh
        uint32_t target[3] = {0, 0, 0};  // its bits
        bool found = false;
        dtPolyRef ref = 0;
        float point[3] = {0, 0, 0};
    } lastNearest_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<std::array<float, 3>> planned_;  // by crowd slot
    int bakes_ = 0;
    int cacheReads_ = 0;
    std::string lastCacheFile_;
    nw::Current<NavigationWorld>::Install installed_{*this};
};

}  // namespace nw
