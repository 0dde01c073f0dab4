// The floor under bench-hunt: the same work done by calling Detour, Bullet and the frustum test
// directly, with no components, scene, scheduler or frame of the engine in the timed loop. The
// engine only loads bench-hunt first, to hand over the same navigation mesh, the same trunks and
// ground and the same renderer bounds; then, for 3600 frames of 1/60 s:
//   - the player walks the 40 m circle at 3 m/s, the camera 0.72 m above him;
//   - every 0.2 s a hunter joins the crowd at one of the eight spawn points and leaves 20 s later;
//     it walks its path as if alone, as bench-hunt's hunters do (NoObstacleAvoidance), or with
//     "avoiding" on the command line steers round the others as bench_hunt_avoiding.nws's do
//     (GoodQualityObstacleAvoidance);
//   - every hunter's destination is set to the player (his nearest mesh point, found once a
//     frame, then the crowd's target moved as the navigation world moves it), as the figure does
//     each frame, then the crowd updates once;
//   - every walking hunter casts its footstep ray (1.2 m down) when a step is due, 2.15 a second;
//   - every renderer's world sphere (trunks, ground, hunters) is tested against the view volume.
// Prints "bench-hunt-floor: 3600 frames, median X ms, p99 Y ms, peak memory Z MB".
//   bench_hunt_floor [avoiding]
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/backends.h"
#include "engine/app/engine.h"
#include "engine/automation/frame_report.h"
#include "engine/navigation/crowd_settings.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/render/view_volume.h"
#include "game/game_types.h"
#include "platform/rendering.h"

namespace nw {
namespace {

constexpr int kFrames = 3600;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kSpawnEvery = 12;     // frames: 0.2 s
constexpr int kLifetime = 1200;     // frames: 20 s
constexpr float kHunterSpeed = 3.5f;
constexpr float kStepRate = 2.15f;  // footsteps a second
constexpr float kDestinationExtents[3] = {2, 4, 2};
const Vec3 kSpawnPoints[8] = {{80, 0, 0},   {56.57f, 0, 56.57f},   {0, 0, 80},  {-56.57f, 0, 56.57f},
                              {-80, 0, 0},  {-56.57f, 0, -56.57f}, {0, 0, -80}, {56.57f, 0, -56.57f}};

struct Sphere {
    Vec3 center;
    float radius;
};

// What the floor takes over from the loaded scene.
struct Wood {
    std::vector<Sphere> renderers;  // the still ones: trunks and ground
    std::vector<std::unique_ptr<btCollisionObject>> bodies;
    struct Lens {
        float fieldOfView = 60, aspect = 1, nearPlane = 0.1f, farPlane = 100;
    } camera;  // the scene's camera
};

struct Hunter {
    int agent = -1;
    int born = 0;
    float nextStep = 0;
    float planned[3] = {0, 0, 0};  // where its last full move request aimed
};

struct Floor {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    dtQueryFilter filter;
    ObstacleAvoidanceType avoidance = ObstacleAvoidanceType::NoObstacleAvoidance;
    ~Floor() {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
        }
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }
};

bool TakeOver(Engine& engine, const NavigationWorld& nav, Wood& wood) {
    for (TypeId type : {TypeIdOf<MeshRenderer>(), TypeIdOf<SkinnedMeshRenderer>()}) {
        for (Component* c : engine.GetWorld().ComponentsOfType(type)) {
            auto& r = *static_cast<MeshRenderer*>(c);
            const Transform& t = r.GetTransform();
            Vec3 half = Vec3::Scale(t.LossyScale(), r.boundsSize) * 0.5f;
            half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
            wood.renderers.push_back({t.TransformPoint(r.boundsCenter), half.Length()});
        }
    }
    for (TypeId type : {TypeIdOf<BoxCollider>(), TypeIdOf<CapsuleCollider>()}) {
        for (Component* c : engine.GetWorld().ComponentsOfType(type)) {
            const PhysicsBody* body = PhysicsWorld::BodyOf(*static_cast<Collider*>(c));
            if (!body || !body->inWorld || body->IsTrigger()) continue;
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(body->shape.get());
            o->setWorldTransform(body->object.getWorldTransform());
            wood.bodies.push_back(std::move(o));
        }
    }
    for (Component* c : engine.GetWorld().ComponentsOfType(TypeIdOf<Camera>())) {
        const auto& cam = *static_cast<Camera*>(c);
        wood.camera.fieldOfView = cam.fieldOfView;
        wood.camera.aspect = cam.aspect;
        wood.camera.nearPlane = cam.nearClipPlane;
        wood.camera.farPlane = cam.farClipPlane;
    }
    return nav.DetourMesh() != nullptr && !wood.bodies.empty();
}

// Portable random numbers for the spawn points (the figure draws its own from the engine's).
struct Lcg {
    uint32_t state = 4242;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

void Spawn(Floor& f, std::vector<Hunter>& hunters, Lcg& rng, int frame) {
    const Vec3 at = kSpawnPoints[static_cast<int>(rng.Next() * 8) & 7];
    const float pos[3] = {at.x, at.y, at.z};
    const dtCrowdAgentParams params =
        CrowdAgentParams(kHunterSpeed, 6, 0.45f, 2.6f, f.avoidance);
    const int index = f.crowd->addAgent(pos, &params);
    if (index >= 0) hunters.push_back({index, frame, 0, {}});
}

void Frame(Floor& f, const Wood& wood, std::vector<Hunter>& hunters, Lcg& rng, int frame, uint64_t& seen) {
    const float now = static_cast<float>(frame + 1) * kStep;
    // The player on his circle, facing along it; the camera above him.
    const float angle = 3 * now / 40, c = std::cos(angle), s = std::sin(angle);
    const Vec3 player{40 * c, 1, 40 * s};
    const Quat facing = Quat::LookRotation({-s, 0, c}, Vec3::Up());
    if (frame % kSpawnEvery == kSpawnEvery - 1) Spawn(f, hunters, rng, frame);
    for (size_t i = 0; i < hunters.size();) {
        if (frame - hunters[i].born < kLifetime) {
            ++i;
            continue;
        }
        f.crowd->removeAgent(hunters[i].agent);
        hunters[i] = hunters.back();
        hunters.pop_back();
    }
    // Every hunter heads for the player: one nearest mesh point for all, as the navigation
    // world keeps it for the destination asked last.
    const float target[3] = {player.x, player.y, player.z};
    float nearest[3];
    dtPolyRef ref = 0;
    if (dtStatusSucceed(f.query->findNearestPoly(target, kDestinationExtents, &f.filter, &ref, nearest)) && ref) {
        for (Hunter& h : hunters) MoveCrowdTarget(*f.crowd, *f.query, f.filter, h.agent, ref, nearest, h.planned);
    }
    f.crowd->update(kStep, nullptr);
    // Footsteps, then what the camera sees.
    const ViewVolume view = ViewVolume::Make(player + Vec3{0, 0.72f, 0}, facing, wood.camera.fieldOfView,
                                             wood.camera.aspect, wood.camera.nearPlane, wood.camera.farPlane);
    for (Hunter& h : hunters) {
        const dtCrowdAgent* a = f.crowd->getAgent(h.agent);
        const Vec3 feet{a->npos[0], a->npos[1], a->npos[2]};
        const bool walking = a->vel[0] * a->vel[0] + a->vel[2] * a->vel[2] > 0.01f;
        if (walking && now > h.nextStep) {
            btVector3 from(feet.x, feet.y + 0.3f, feet.z), to(feet.x, feet.y - 0.9f, feet.z);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            f.world.rayTest(from, to, ray);
            if (ray.hasHit()) h.nextStep = now + 1 / kStepRate;
        }
        seen += view.SeesSphere(feet + Vec3{0, 1.4f, 0}, Vec3{0.45f, 1.4f, 0.3f}.Length());
    }
    for (const Sphere& r : wood.renderers) seen += view.SeesSphere(r.center, r.radius);
}

int Run(ObstacleAvoidanceType avoidance) {
    RegisterGameTypes();
    EngineOptions o;
    o.gameDir = NW_GAME_DIR;
    o.headless = true;
    o.echoLog = false;
    Engine engine(o);
    const Simulation sim = InstallSimulation(engine, NavMeshCache::DefaultFolder());
    std::vector<std::string> problems;
    std::string problem;
    if (!engine.LoadProject(problems) || !engine.LoadSceneNow("bench-hunt", problem)) {
        std::fprintf(stderr, "bench_hunt_floor: bench-hunt did not load: %s\n", problem.c_str());
        return 1;
    }
    Wood wood;
    NavigationWorld& nav = sim.navigation->World();
    if (!TakeOver(engine, nav, wood)) {
        std::fprintf(stderr, "bench_hunt_floor: bench-hunt has no navigation mesh or no colliders\n");
        return 1;
    }
    Floor f;
    f.avoidance = avoidance;
    for (auto& body : wood.bodies) f.world.addCollisionObject(body.get());
    if (dtStatusFailed(f.query->init(nav.DetourMesh(), 2048)) ||
        !f.crowd->init(160, CrowdMaxRadius(0.45f), const_cast<dtNavMesh*>(nav.DetourMesh()))) {
        std::fprintf(stderr, "bench_hunt_floor: Detour refused the mesh\n");
        return 1;
    }
    ConfigureAvoidance(*f.crowd);

    std::vector<Hunter> hunters;
    hunters.reserve(160);
    Lcg rng;
    CostSeries costs;
    uint64_t seen = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        Frame(f, wood, hunters, rng, frame, seen);
        costs.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("bench-hunt-floor: %d frames, median %.2f ms, p99 %.2f ms, %zu hunters alive, %llu seen, "
                "peak memory %.0f MB\n",
                kFrames, costs.Median(), costs.Percentile(99), hunters.size(), static_cast<unsigned long long>(seen),
                FrameReport::PeakMemoryMegabytes());
    return 0;
}

}  // namespace
}  // namespace nw

int main(int argc, char** argv) {
    const bool avoiding = argc > 1 && std::string(argv[1]) == "avoiding";
    return nw::Run(avoiding ? nw::ObstacleAvoidanceType::GoodQualityObstacleAvoidance
                            : nw::ObstacleAvoidanceType::NoObstacleAvoidance);
}
