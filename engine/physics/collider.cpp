// The collider components: joining and leaving the collision world, and their scene fields.
#include <cmath>

#include "engine/physics/physics_world.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

Collider::~Collider() {
    // Covers a collider destroyed while its body still belongs to a world, which would otherwise
    // keep a body for a dead component.
    if (body_ && body_->world) body_->world->Remove(*this);
}

void Collider::OnEnable() {
    // Joining uses the current world, while leaving goes through body_->world, so a collider
    // leaves the world it joined even if another has become current. Without a current world
    // nothing is joined.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Collider::OnDisable() {
    if (body_ && body_->world) body_->world->Remove(*this);
}

// A body can exist without being in the world, so having one is not enough.
bool Collider::IsInWorld() const { return body_ && body_->inWorld; }

// Sizes stay where a float still resolves millimetres and Bullet's bounds stay finite; counts
// stay where the height field (and the terrain's mesh beside it) fits in memory.
constexpr double kMaxSize = 100000;    // metres
constexpr double kMaxOffset = 1000000; // metres from the object

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    NW_FIELD(t, isTrigger);
    NW_FIELD(t, center, Range(-kMaxOffset, kMaxOffset));
    // A size of 0 is accepted here; BuildShape raises each half extent to a small minimum.
    NW_FIELD(t, size, Range(0, kMaxSize));
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    NW_FIELD(t, isTrigger);
    NW_FIELD(t, center, Range(-kMaxOffset, kMaxOffset));
    NW_FIELD(t, radius, Range(0, kMaxSize));
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    NW_FIELD(t, isTrigger);
    NW_FIELD(t, center, Range(-kMaxOffset, kMaxOffset));
    NW_FIELD(t, radius, Range(0, kMaxSize));
    // Has no rule against the radius: a height under twice the radius simply builds a sphere.
    NW_FIELD(t, height, Range(0, kMaxSize));
    NW_FIELD(t, direction);
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    NW_FIELD(t, isTrigger);
    NW_FIELD(t, vertices, Range(-kMaxOffset, kMaxOffset));
    NW_FIELD(t, indices);
    t.Rule("indices", "must hold three vertex numbers per triangle, each below the vertex count",
           [](const MeshCollider& m) {
               // An empty list passes, so a mesh can be filled in later.
               if (m.indices.size() % 3 != 0) return false;
               for (int i : m.indices) {
                   if (i < 0 || static_cast<size_t>(i) >= m.vertices.size()) return false;
               }
               return true;
           });
}

void TerrainCollider::Reflect(TypeBuilder<TerrainCollider>& t) {
    NW_FIELD(t, isTrigger);
    NW_FIELD(t, width, Range(0.1, kMaxSize));
    NW_FIELD(t, depth, Range(0.1, kMaxSize));
    NW_FIELD(t, resolution, Range(0, kMaxTerrainResolution));
    // Range alone would let 1 through, but one sample a side has no gap between samples to spread
    // the width over.
    t.Rule("resolution", "must be 0 (filled later) or at least 2",
           [](const TerrainCollider& c) { return c.resolution == 0 || c.resolution >= 2; });
    NW_FIELD(t, heights, Range(-kMaxSize, kMaxSize));
    t.Rule("heights", "must be empty (filled later) or hold resolution x resolution values",
           [](const TerrainCollider& c) {
               // The cast makes the whole product size_t, so it is not computed in int. A
               // resolution of 3 needs 9 heights.
               return c.heights.empty() ||
                      (c.resolution >= 2 && c.heights.size() == static_cast<size_t>(c.resolution) * c.resolution);
           });
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    NW_FIELD(t, height, Range(0, 1000));
    // With radius 0.5 and height 0.8 the capsule would come out 1 high, taller than the field
    // says.
    t.Rule("height", "must be at least twice the radius",
           [](const CharacterController& c) { return c.height >= 2 * c.radius; });
    NW_FIELD(t, radius, Range(0.01, 500));
    NW_FIELD(t, stepOffset, Range(0, 1000));
    t.Rule("stepOffset", "must lie between 0 and the height",
           [](const CharacterController& c) { return c.stepOffset >= 0 && c.stepOffset <= c.height; });
    NW_FIELD(t, slopeLimit, Range(0, 90));
    NW_FIELD(t, skinWidth, Range(0, 500));
    t.Rule("skinWidth", "must lie between 0 and the radius",
           [](const CharacterController& c) { return c.skinWidth >= 0 && c.skinWidth <= c.radius; });
    NW_FIELD(t, center, Range(-kMaxOffset, kMaxOffset));
}

}  // namespace nw
