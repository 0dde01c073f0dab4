/*
 * Turns a scene's collision geometry into a Detour mesh, query and crowd, and keeps agents'
 * transforms and crowd slots in step. On a scene load, Load reads or bakes the tiles and Install
 * hands them to Detour; then each registered agent is placed. In a frame, Update passes component
 * changes to the crowd, steps it once, and Follow copies the results back. crowdIndex_ ties an
 * agent to its slot, -1 for none; placedAt_ is the position last tried or written, so a transform
 * that differs was moved from outside. Query and crowd point into the mesh and must go before it.
 */
#include "engine/navigation/navigation_world.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/navigation/crowd_settings.h"
#include "engine/physics/physics_world.h"
#include "platform/scene.h"

namespace nw {

namespace {

// The cache key of the bodies' geometry, made body by body so that reading a cached mesh never
// holds the whole triangle soup: a forest's is several megabytes, more than the mesh itself. The
// walk is made three times (counts, vertices, triangles), as the key takes each whole in turn.
template <class F>
uint64_t GeometryKey(PhysicsWorld& physics, F& accept, const NavBakeSettings& s) {
    std::vector<float> vertices;
    std::vector<int> triangles;
    size_t floats = 0, indices = 0;
    // The key takes each total ahead of its values, hence a walk just for counting. All three
    // walks must meet the same bodies in the same order.
    physics.ForEachBodyTriangles(accept, vertices, triangles, [&] {
        floats += vertices.size();
        indices += triangles.size();
    });
    NavMeshKeyBuilder key(s);
    key.Count(floats);
    physics.ForEachBodyTriangles(accept, vertices, triangles, [&] { key.Vertices(vertices); });
    key.Count(indices);
    // Vertices in the bodies already walked: after a first body of 24 floats it is 8. It grows
    // only after the body's own triangles are fed, so each body gets the count before it.
    int base = 0;
    physics.ForEachBodyTriangles(accept, vertices, triangles, [&] {
        key.Triangles(triangles, base);
        base += static_cast<int>(vertices.size() / 3);
    });
    return key.Value();
}

// Size of query_'s node pool, which bounds how far one path search can spread.
constexpr int kMaxSearchNodes = 2048;
constexpr float kArrival = 0.05f;  // metres: closer than this to the end counts as there
// How far from the mesh a destination may lie and still be taken (its nearest mesh point).
constexpr float kDestinationExtents[3] = {2, 4, 2};
// Asked for as a velocity, this replaces the agent's path target in the crowd, so walking on needs
// a new move request.
constexpr float kStill[3] = {0, 0, 0};

void Copy(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 ToVec(const float* f) { return {f[0], f[1], f[2]}; }

// Hashes the raw bytes of the fields, xor then multiply, so ApplyParameters compares one number. A
// field that ParamsOf passes on must be listed here too, or changing it on a placed agent would
// not reach the crowd.
uint64_t ParamsKey(const NavMeshAgent& a) {
    const float values[5] = {a.speed, a.acceleration, a.radius, a.height,
                             static_cast<float>(a.obstacleAvoidanceType)};
    uint64_t h = 1469598103934665603ull;
    const auto* b = reinterpret_cast<const unsigned char*>(values);
    for (size_t i = 0; i < sizeof(values); ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
    return h | 1;  // never 0, the value of "not applied yet"
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
    return CrowdAgentParams(a.speed, a.acceleration, a.radius, a.height, a.obstacleAvoidanceType);
}

std::string Describe(Vec3 v) {
    char b[96];
    std::snprintf(b, sizeof(b), "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return b;
}

}  // namespace

NavigationWorld::NavigationWorld(Log& log, PhysicsWorld* physics, std::string cacheFolder)
    : log_(log), physics_(physics), cache_(std::move(cacheFolder)) {
    agents_.reserve(64);
}

// Agents are not owned here and may outlive the world: with registered_ false, a later RemoveAgent
// returns at once.
NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->registered_ = false;
    }
    agents_.clear();
    crowd_.reset();
    query_.reset();
    mesh_.reset();
}

// ---- the mesh ----

void NavigationWorld::Clear() {
    // The kept reference names a polygon of the mesh about to go. Agents below stay registered and
    // keep their destinations, so they can be placed again on the next mesh.
    lastNearest_.kept = false;
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->moving_ = false;
        a->velocity_ = {};
    }
    crowd_.reset();
    query_.reset();
    mesh_.reset();
}

void NavigationWorld::OnSceneLoaded() {
    Clear();
    if (NavMeshSurface* surface = Scene::FindFirst<NavMeshSurface>()) Load(*surface);
    // After Clear no agent holds a slot, so none is lost here. Without a mesh, Place just records
    // the position.
    for (NavMeshAgent* a : agents_) Place(*a, a->GetTransform().Position());
}

bool NavigationWorld::Load(const NavMeshSurface& surface) {
    PhysicsWorld* physics = physics_;
    if (!physics) {
        log_.Write(Log::Level::Error, "navigation: there is no physics world to bake the navigation mesh from");
        return false;
    }
    physics->SyncAll();
    uint32_t layers = surface.layers.Bits();
    // Shared by the key and the bake, so that both see the same colliders. Controllers and agents
    // move, and baked in they would leave their shape in the mesh where they stood at load.
    auto accept = [layers](const Collider& c) {
        if (c.Type().id == TypeIdOf<CharacterController>()) return false;
        const GameObject& o = c.GetGameObject();
        // The range test comes first because shifting a 32-bit value by 32 or more, or by a
        // negative count, is undefined. Layer 3 tests bit value 8.
        if (o.Layer() < 0 || o.Layer() >= 32 || (layers & (1u << o.Layer())) == 0) return false;
        return o.GetComponent<NavMeshAgent>() == nullptr;
    };

    NavBakeSettings s;
    s.agentRadius = surface.agentRadius;
    s.agentHeight = surface.agentHeight;
    s.agentClimb = surface.agentClimb;
    s.agentSlope = surface.agentSlope;
    s.cellSize = surface.cellSize;
    s.cellHeight = surface.cellHeight;
    s.tileSize = surface.tileSize;
    // Covers the geometry and the bake settings. maxAgents is not among them, so changing it alone
    // does not cause a new bake.
    const uint64_t key = GeometryKey(*physics, accept, s);
    lastCacheFile_ = cache_.PathOf(key);
    int maxAgents = std::clamp(surface.maxAgents, 1, kMaxCrowdAgents);

    BakedNavMesh baked;
    std::string why;
    // A file that reads but does not install, or is refused with a reason, is logged and baked
    // anew; an empty reason goes on to the bake without a word.
    if (cache_.Read(key, baked, why)) {
        if (Install(baked, maxAgents, s.agentRadius)) {
            ++cacheReads_;
            log_.Write(Log::Level::Info, "navigation: read " + std::to_string(baked.tiles.size()) + " tiles from " +
                                             lastCacheFile_);
            return true;
        }
        log_.Write(Log::Level::Warning, "navigation: " + lastCacheFile_ + " does not load; baking again");
    } else if (!why.empty()) {
        log_.Write(Log::Level::Warning, "navigation: " + lastCacheFile_ + " is refused (" + why + "); baking again");
    }
    // Only a bake needs the whole soup at once.
    std::vector<float> vertices;
    std::vector<int> triangles;
    physics->CollectTriangles(accept, vertices, triangles);
    std::string problem;
    auto started = std::chrono::steady_clock::now();
    if (!BakeNavMesh(vertices, triangles, s, baked, problem)) {
        log_.Write(Log::Level::Error, "navigation: no navigation mesh: " + problem);
        return false;
    }
    ++bakes_;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    log_.Write(Log::Level::Info, "navigation: baked " + std::to_string(baked.tiles.size()) + " tiles from " +
                                     std::to_string(triangles.size() / 3) + " triangles in " +
                                     std::to_string(seconds) + " s");
    // Must come before Install, which empties the tiles' bytes. A failed write costs only a
    // warning: the mesh is still used for this run.
    if (!cache_.Write(key, baked, problem)) log_.Write(Log::Level::Warning, "navigation: not cached: " + problem);
    if (!Install(baked, maxAgents, s.agentRadius)) {
        log_.Write(Log::Level::Error, "navigation: Detour refused the baked mesh");
        return false;
    }
    return true;
}

// Either mesh, query and crowd all stand at the end or none does. Clear also takes every agent off
// the crowd, so the caller has to place them again.
bool NavigationWorld::Install(BakedNavMesh& baked, int maxAgents, float agentRadius) {
    Clear();
    mesh_.reset(dtAllocNavMesh());
    if (!mesh_ || dtStatusFailed(mesh_->init(&baked.params))) {
        mesh_.reset();
        return false;
    }
    for (auto& t : baked.tiles) {
        const int size = static_cast<int>(t.bytes.size());
        // DT_TILE_FREE_DATA makes the mesh free these bytes with Detour's own allocator, so they
        // must come from dtAlloc.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!data) {
            mesh_.reset();
            return false;
        }
        std::memcpy(data, t.bytes.data(), t.bytes.size());
        // Swapping with an empty vector gives the memory back now; clear() would keep the
        // capacity.
        std::vector<unsigned char>().swap(t.bytes);
        if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            // A refused tile was not taken over by the mesh, so its bytes are still ours to free.
            // Tiles added earlier go with the mesh.
            dtFree(data);
            mesh_.reset();
            return false;
        }
    }
    query_.reset(dtAllocNavMeshQuery());
    crowd_.reset(dtAllocCrowd());
    float maxRadius = CrowdMaxRadius(agentRadius);
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxSearchNodes)) || !crowd_ ||
        !crowd_->init(maxAgents, maxRadius, mesh_.get())) {
        Clear();
        return false;
    }
    ConfigureAvoidance(*crowd_);
    dtVcopy(placeExtents_, crowd_->getQueryHalfExtents());
    return true;
}

bool NavigationWorld::SamplePosition(Vec3 source, float maxDistance, Vec3& result) const {
    // Written as a negation so that a NaN distance is turned away too.
    if (!query_ || !(maxDistance > 0)) return false;
    float center[3], extents[3] = {maxDistance, maxDistance, maxDistance}, nearest[3];
    Copy(source, center);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, nearest)) || !ref) return false;
    Vec3 found = ToVec(nearest);
    // The search covers a box, not a sphere: with maxDistance 2 a point at its corner is about
    // 3.46 away. On failure result stays untouched.
    if (Vec3::Distance(found, source) > maxDistance) return false;
    result = found;
    return true;
}

// ---- agents ----

void NavigationWorld::AddAgent(NavMeshAgent& a) {
    if (a.registered_) return;
    a.registered_ = true;
    agents_.push_back(&a);
    Place(a, a.GetTransform().Position());
}

void NavigationWorld::RemoveAgent(NavMeshAgent& a) {
    if (!a.registered_) return;
    // The slot is given up first, or the crowd would go on moving an agent nobody follows. The
    // erase shifts later entries, so this must not run inside a loop over agents_.
    Unplace(a);
    std::erase(agents_, &a);
    a.registered_ = false;
}

bool NavigationWorld::Place(NavMeshAgent& a, Vec3 position) {
    // Recorded before anything can fail, so that Update tries again only after the object has
    // moved. The agent must hold no slot on entry, as crowdIndex_ is overwritten below.
    a.placedAt_ = position;
    if (!crowd_) return false;
    float pos[3];
    Copy(position, pos);
    dtCrowdAgentParams params = ParamsOf(a);
    int index = crowd_->addAgent(pos, &params);
    if (index < 0) {
        log_.Write(Log::Level::Warning, "navigation: " + a.GetGameObject().Path() +
                                            ": no room in the crowd (raise NavMeshSurface.maxAgents)");
        return false;
    }
    // addAgent hands out a slot even when it finds no polygon nearby, and marks it invalid. Unless
    // given back, it would use up room in the crowd.
    const dtCrowdAgent* agent = crowd_->getAgent(index);
    if (!agent || agent->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->removeAgent(index);  // nothing of the mesh near enough
        return false;
    }
    a.crowdIndex_ = index;
    a.paramsKey_ = ParamsKey(a);
    a.moving_ = false;
    Transform& t = a.GetTransform();
    t.SetPosition(ToVec(agent->npos));
    // Read back instead of taken from npos: Update compares with what Position() returns, and any
    // rounding on the way must not look like a move.
    a.placedAt_ = t.Position();
    if (a.hasDestination_ && !a.arrived_ && !a.isStopped) RequestMove(a);
    return true;
}

void NavigationWorld::Unplace(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.moving_ = false;
    a.velocity_ = {};
}

void NavigationWorld::Refuse(NavMeshAgent& a, const std::string& why) {
    // Counted and marked each time but logged once, as a caller that asks every frame would flood
    // the log.
    ++a.refused_;
    a.status_ = NavMeshPathStatus::Invalid;
    if (a.refusalLogged_) return;
    a.refusalLogged_ = true;
    log_.Write(Log::Level::Warning, "navigation: " + a.GetGameObject().Path() + ":NavMeshAgent: SetDestination refused: " +
                                        why + " (said once per agent)");
}

bool NavigationWorld::SetDestination(NavMeshAgent& a, Vec3 target) {
    // Query and crowd exist together, so testing query_ covers the use of *crowd_ below. A refused
    // call leaves an earlier destination and walk as they were.
    if (a.crowdIndex_ < 0 || !query_) {
        Refuse(a, "the agent is not on a navigation mesh");
        return false;
    }
    float nearest[3];
    dtPolyRef ref = 0;
    if (!NearestToDestination(target, ref, nearest)) {
        Refuse(a, Describe(target) + " is not near the navigation mesh");
        return false;
    }
    Vec3 snapped = ToVec(nearest);
    // Has to be worked out before the fields are overwritten. Asking again for the same point,
    // within a millimetre, while walking there keeps the present path.
    bool unchanged = a.hasDestination_ && !a.arrived_ && a.moving_ && Vec3::Distance(snapped, a.destination_) < 1e-3f;
    a.destination_ = snapped;
    a.hasDestination_ = true;
    a.arrived_ = false;
    // A stopped agent only notes the destination; Update sends the request once isStopped is
    // cleared.
    if (!unchanged && !a.isStopped) {
        MoveCrowdTarget(*crowd_, *query_, filter_, a.crowdIndex_, ref, nearest, PlannedFor(a.crowdIndex_));
        a.moving_ = true;
    }
    return true;
}

void NavigationWorld::RequestMove(NavMeshAgent& a) {
    float nearest[3];
    dtPolyRef ref = 0;
    if (!NearestToDestination(a.destination_, ref, nearest)) {
        // moving_ stays false, so Update asks again next frame.
        a.status_ = NavMeshPathStatus::Invalid;
        return;
    }
    MoveCrowdTarget(*crowd_, *query_, filter_, a.crowdIndex_, ref, nearest, PlannedFor(a.crowdIndex_));
    a.moving_ = true;
}

bool NavigationWorld::NearestToDestination(Vec3 target, dtPolyRef& ref, float* nearest) {
    // Compared as bits, a NaN target matches itself and is not searched for again; 0 and -0
    // differ, which costs one more search. Misses are kept as well.
    const uint32_t bits[3] = {std::bit_cast<uint32_t>(target.x), std::bit_cast<uint32_t>(target.y),
                              std::bit_cast<uint32_t>(target.z)};
    Nearest& n = lastNearest_;
    if (!n.kept || !std::equal(bits, bits + 3, n.target)) {
        float center[3];
        Copy(target, center);
        n.ref = 0;
        // Detour reports success with a zero reference when the box holds no polygon. The point
        // then means nothing, so callers use it only on true.
        n.found = dtStatusSucceed(query_->findNearestPoly(center, kDestinationExtents, &filter_, &n.ref, n.point)) &&
                  n.ref != 0;
        std::copy(bits, bits + 3, n.target);
        n.kept = true;
    }
    ref = n.ref;
    dtVcopy(nearest, n.point);
    return n.found;
}

float* NavigationWorld::PlannedFor(int crowdIndex) {
    const auto slot = static_cast<size_t>(crowdIndex);
    // Slot 5 on an empty list makes six zeroed entries. Growing may move them, so the returned
    // pointer must be used before the next call.
    if (planned_.size() <= slot) planned_.resize(slot + 1);
    return planned_[slot].data();
}

bool NavigationWorld::Warp(NavMeshAgent& a, Vec3 position) {
    if (!a.registered_) return false;
    Unplace(a);
    // Unlike a move by transform, a warp forgets the destination, and does so before Place, which
    // would otherwise request it again.
    a.hasDestination_ = false;
    a.arrived_ = false;
    a.status_ = NavMeshPathStatus::None;
    return Place(a, position);
}

void NavigationWorld::ResetPath(NavMeshAgent& a) {
    a.hasDestination_ = false;
    a.arrived_ = false;
    a.status_ = NavMeshPathStatus::None;
    if (a.crowdIndex_ >= 0 && crowd_) crowd_->resetMoveTarget(a.crowdIndex_);
    a.moving_ = false;
}

float NavigationWorld::RemainingDistance(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !crowd_ || !a.HasPath()) return 0;
    const dtCrowdAgent* agent = crowd_->getAgent(a.crowdIndex_);
    if (!agent) return 0;
    // Before the path is found (and while stopped) only the straight line is known.
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return Vec3::Distance(ToVec(agent->npos), a.destination_);
    // Adds up the legs through the corners: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4) is 3 + 4 = 7,
    // not the straight 5. The crowd keeps just the next few corners, so on a long path this falls
    // short of the whole.
    float d = 0;
    Vec3 from = ToVec(agent->npos);
    for (int i = 0; i < agent->ncorners; ++i) {
        Vec3 corner = ToVec(&agent->cornerVerts[i * 3]);
        d += Vec3::Distance(from, corner);
        from = corner;
    }
    return d;
}

void NavigationWorld::ApplyParameters(NavMeshAgent& a) {
    uint64_t key = ParamsKey(a);
    if (key == a.paramsKey_) return;
    dtCrowdAgentParams params = ParamsOf(a);
    crowd_->updateAgentParameters(a.crowdIndex_, &params);
    a.paramsKey_ = key;
}

void NavigationWorld::Update(float dt) {
    if (!crowd_ || !(dt > 0)) return;
    for (NavMeshAgent* a : agents_) {
        Vec3 p = a->GetTransform().Position();
        if (a->crowdIndex_ < 0) {
            // Off the mesh: tried again only once the object is put somewhere else.
            if (Vec3::Distance(p, a->placedAt_) > 1e-3f) Place(*a, p);
            continue;
        }
        if (Vec3::Distance(p, a->placedAt_) > 1e-3f) {
            // Moved by transform: the agent follows at once, keeping its destination.
            Unplace(*a);
            // Place has already sent the parameters and, if need be, the move request; the steps
            // below then find nothing left to do.
            if (!Place(*a, p)) continue;
        }
        ApplyParameters(*a);
        if (a->isStopped) {
            if (a->moving_) {
                crowd_->requestMoveVelocity(a->crowdIndex_, kStill);
                // The destination is kept, so clearing isStopped leads to the branch below and a
                // fresh request.
                a->moving_ = false;
            }
        } else if (a->hasDestination_ && !a->arrived_ && !a->moving_) {
            RequestMove(*a);
        }
    }
    crowd_->update(dt, nullptr);
    // A second loop, so that each agent is read after the one step that moved them all.
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ >= 0) Follow(*a, dt);
    }
}

void NavigationWorld::Follow(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* agent = crowd_->getAgent(a.crowdIndex_);
    if (!agent || !agent->active) return;
    Transform& t = a.GetTransform();
    t.SetPosition(ToVec(agent->npos));
    a.placedAt_ = t.Position();
    a.velocity_ = ToVec(agent->vel);

    // Face where it walks, turning at most angularSpeed.
    Vec3 flat{a.velocity_.x, 0, a.velocity_.z};
    // Below 1 cm/s (0.01 squared is 1e-4) the direction is mostly noise, and a zero vector has
    // none.
    if (flat.SqrLength() > 1e-4f && a.angularSpeed > 0) {
        Quat current = t.Rotation(), target = Quat::LookRotation(flat);
        float angle = Quat::Angle(current, target), turn = a.angularSpeed * dt;
        // With an angle of 90 and a turn of 6 it goes 6/90 of the way. An angle of 0 takes the
        // first branch, so nothing is divided by zero.
        t.SetRotation(angle <= turn ? target : Quat::Slerp(current, target, turn / angle));
    }

    if (!a.hasDestination_ || !a.moving_) return;
    if (agent->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        // moving_ stays set, which keeps Update from repeating the failed request every frame.
        a.status_ = NavMeshPathStatus::Invalid;
        return;
    }
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    a.status_ = agent->partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    // Only when the last known corner is the path's end is RemainingDistance the full length;
    // otherwise a short sum could pass for arrival.
    bool endInView = agent->ncorners == 0 || (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    // Short of the end by a stopping distance, brake early enough to come to a stand there.
    float speed = a.velocity_.Length();
    // Distance needed to stop, v²/2a: at speed 4 and acceleration 8 it is 16/16 = 1, so a
    // stoppingDistance of 2 brakes from 3 away.
    float braking = a.stoppingDistance > 0 && a.acceleration > 0 ? speed * speed / (2 * a.acceleration) : 0;
    if (endInView && RemainingDistance(a) <= std::max(a.stoppingDistance + braking, kArrival)) {
        crowd_->requestMoveVelocity(a.crowdIndex_, kStill);
        a.moving_ = false;
        // Keeps Update from requesting the same destination again now that moving_ is false.
        a.arrived_ = true;
    }
}

}  // namespace nw
