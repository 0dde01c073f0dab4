// Navigation: the walkable mesh of a scene and the agents that walk it.
//
// A scene with a NavMeshSurface bakes its navigation mesh when it loads, after every object of
// the scene has run "at creation" and "each time enabled": the static geometry is every enabled,
// non-trigger collider on an active object of the surface's layers, except character
// controllers and colliders on objects that carry an agent. A terrain whose heights a generator
// fills must have them by then (fill them in Awake). The mesh is kept on disk keyed by the
// geometry and the settings, so loading the same scene again reads it instead of baking.
//
// Agents move once per frame, right after the components' Update (so a destination set in
// Update counts that frame) and before the scheduled calls, animation and LateUpdate (so
// followers and cameras see where the agents are now).
#pragma once

#include <array>
#include <cstdint>

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace nw {

template <class T>
class TypeBuilder;

// Bounds of the navigation settings (their fields' ranges); the crowd clamps values the game
// sets at run time to the same.
inline constexpr int kMaxCrowdAgents = 1024;
inline constexpr double kMinAgentSize = 0.01;   // metres
inline constexpr double kMaxAgentRadius = 10;   // metres
inline constexpr double kMaxAgentHeight = 100;  // metres
inline constexpr double kMaxAgentSpeed = 1000;  // metres per second
inline constexpr double kMaxAgentAcceleration = 10000;

// The scene's navigation settings. Only the first one of a scene counts.
class NavMeshSurface : public Component {
public:
    float agentRadius = 0.5f;  // how far the mesh keeps from walls, metres
    float agentHeight = 2;     // the lowest clearance an agent walks under
    float agentClimb = 0.4f;   // the highest step an agent walks up
    float agentSlope = 45;     // the steepest walkable ground, degrees
    float cellSize = 0.2f;     // voxel size across: finer is truer and slower to bake
    float cellHeight = 0.1f;   // voxel size up
    int tileSize = 128;        // voxels along a tile's side; the mesh is baked tile by tile
    LayerMask layers = LayerMask::Everything();
    int maxAgents = 128;       // agents that can walk at once

    static void Reflect(TypeBuilder<NavMeshSurface>& t);
};

enum class NavMeshPathStatus { None, Complete, Partial, Invalid };

// How an agent keeps clear of the other agents and of the mesh's walls near it: not at all (it
// walks its path as if alone, through others), or by sampling velocities around the one it
// wants, coarse to fine; finer costs more each frame.
enum class ObstacleAvoidanceType {
    NoObstacleAvoidance,
    LowQualityObstacleAvoidance,
    MedQualityObstacleAvoidance,
    GoodQualityObstacleAvoidance,
    HighQualityObstacleAvoidance,
};
template <>
struct EnumNames<ObstacleAvoidanceType> {
    static constexpr std::array names{"NoObstacleAvoidance", "LowQualityObstacleAvoidance",
                                      "MedQualityObstacleAvoidance", "GoodQualityObstacleAvoidance",
                                      "HighQualityObstacleAvoidance"};
};

// Walks its object over the navigation mesh towards a destination, avoiding other agents as
// obstacleAvoidanceType says. The
// object's position is the agent's feet on the mesh; moving the object by transform teleports
// the agent there (as Warp does).
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;         // metres per second at most
    float acceleration = 8;     // metres per second squared at most
    float angularSpeed = 120;   // degrees per second the object turns towards where it walks
    float stoppingDistance = 0; // arrives this far from the destination
    float radius = 0.5f;
    float height = 2;
    bool isStopped = false;     // stands still but keeps its destination; clears to walk on
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::GoodQualityObstacleAvoidance;

    ~NavMeshAgent() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether the agent stands on the mesh (enabled, active, and placed close enough to it).
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    // Heads for the point of the mesh nearest `target`. False, with PathStatus() Invalid and the
    // refusal counted (and logged once per agent), when the agent is not on the mesh or the
    // target is nowhere near it; the previous destination is then kept.
    bool SetDestination(Vec3 target);
    Vec3 Destination() const { return destination_; }
    // A destination is set and not reached yet (stopped or not).
    bool HasPath() const { return hasDestination_ && !arrived_; }
    // Metres left along the path; only the next few corners are known, so a long path reads
    // shorter than it is until its end comes into view. 0 without a path.
    float RemainingDistance() const;
    NavMeshPathStatus PathStatus() const { return status_; }
    int RefusedDestinations() const { return refused_; }
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    void ResetPath();
    Vec3 Velocity() const { return velocity_; }
    // Moves the agent to the mesh point nearest `position` at once, dropping its destination.
    // False (and the agent off the mesh) when there is none close by.
    bool Warp(Vec3 position);

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

private:
    friend class NavigationWorld;
    int crowdIndex_ = -1;
    bool registered_ = false;
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool moving_ = false;  // the crowd holds a move request towards the destination
    bool refusalLogged_ = false;
    int refused_ = 0;
    NavMeshPathStatus status_ = NavMeshPathStatus::None;
    Vec3 destination_;
    Vec3 velocity_;
    Vec3 placedAt_;  // where the agent last put its object
    uint64_t paramsKey_ = 0;
};

namespace NavMesh {
// The mesh point nearest `source` within `maxDistance`, for placing things on walkable ground.
bool SamplePosition(Vec3 source, Vec3& result, float maxDistance);
// Whether the current scene has a navigation mesh.
bool HasMesh();
}  // namespace NavMesh

}  // namespace nw
