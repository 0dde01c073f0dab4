/*
 * Enters five collider classes and the character controller in the type registry, each under a
 * string that is the same as its class name.
 */
#include "engine/physics/physics_types.h"

#include "platform/physics.h"

namespace nw {

void RegisterPhysicsTypes(TypeRegistry& r) {
    r.RegisterComponent<BoxCollider>("BoxCollider", true);
    r.RegisterComponent<SphereCollider>("SphereCollider", true);
    r.RegisterComponent<CapsuleCollider>("CapsuleCollider", true);
    r.RegisterComponent<MeshCollider>("MeshCollider", true);
    r.RegisterComponent<TerrainCollider>("TerrainCollider", true);
    r.RegisterComponent<CharacterController>("CharacterController", true);
}

}  // namespace nw
