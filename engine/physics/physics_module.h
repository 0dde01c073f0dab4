// Physics in the frame: each fixed step moves the colliders to their transforms, updates what
// overlaps the trigger volumes and delivers the trigger events (see platform/physics.h).
#pragma once

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace nw {

class PhysicsModule : public EngineModule {
public:
    explicit PhysicsModule(Engine& engine) : world_(engine.GetLog()) {}
    void FixedStep(float /*dt*/) override { world_.Step(); }
    PhysicsWorld& World() { return world_; }

private:
    PhysicsWorld world_;
};

}  // namespace nw
