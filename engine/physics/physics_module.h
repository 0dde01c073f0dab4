// Physics in the frame: each fixed step moves the colliders to their transforms, updates what
// overlaps the trigger volumes and delivers the trigger events (see platform/physics.h).
#pragma once

#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace nw {

class PhysicsModule : public EngineModule {
public:
    explicit PhysicsModule(Log& log) : world_(log) {}
    void FixedStep(float /*dt*/) override { world_.Step(); }
    PhysicsWorld& World() { return world_; }

private:
    PhysicsWorld world_;
};

}  // namespace nw
