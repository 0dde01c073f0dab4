// The world queries components call; without a physics world nothing is ever hit.
#include "engine/physics/physics_world.h"
#include "platform/physics.h"

namespace nw::Physics {

// The mask and trigger choice become a world filter first. With no current world the answer is
// false.
bool CheckSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->CheckSphere(center, radius, PhysicsWorld::MakeFilter(mask, triggers));
}

// `hit` is written on success alone, so after false it still holds whatever the caller had in it.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, PhysicsWorld::MakeFilter(mask, triggers), hit);
}

int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Emptying `out` here matches what the world does, so a reused vector does not pass off
    // earlier results as new.
    if (!w) {
        out.clear();
        return 0;
    }
    return w->OverlapSphere(center, radius, PhysicsWorld::MakeFilter(mask, triggers), out);
}

}  // namespace nw::Physics
