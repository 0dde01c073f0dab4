// The collider components: joining and leaving the collision world, and their scene fields.
#include <cmath>

#include "engine/physics/physics_world.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

namespace {
bool NotNegative(Vec3 v) { return v.x >= 0 && v.y >= 0 && v.z >= 0; }
}  // namespace

Collider::~Collider() {
    if (body_ && body_->world) body_->world->Remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Collider::OnDisable() {
    if (body_ && body_->world) body_->world->Remove(*this);
}

bool Collider::IsInWorld() const { return body_ && body_->inWorld; }

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    NW_FIELD(t, isTrigger);
    NW_FIELD(t, center);
    NW_FIELD(t, size);
    t.Rule("size", "must not be negative", [](const BoxCollider& b) { return NotNegative(b.size); });
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    NW_FIELD(t, isTrigger);
    NW_FIELD(t, center);
    NW_FIELD(t, radius);
    t.Rule("radius", "must not be negative", [](const SphereCollider& s) { return s.radius >= 0; });
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    NW_FIELD(t, isTrigger);
    NW_FIELD(t, center);
    NW_FIELD(t, radius);
    t.Rule("radius", "must not be negative", [](const CapsuleCollider& c) { return c.radius >= 0; });
    NW_FIELD(t, height);
    t.Rule("height", "must not be negative", [](const CapsuleCollider& c) { return c.height >= 0; });
    NW_FIELD(t, direction);
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    NW_FIELD(t, isTrigger);
    NW_FIELD(t, vertices);
    NW_FIELD(t, indices);
    t.Rule("indices", "must hold three vertex numbers per triangle, each below the vertex count",
           [](const MeshCollider& m) {
               if (m.indices.size() % 3 != 0) return false;
               for (int i : m.indices) {
                   if (i < 0 || static_cast<size_t>(i) >= m.vertices.size()) return false;
               }
               return true;
           });
}

void TerrainCollider::Reflect(TypeBuilder<TerrainCollider>& t) {
    NW_FIELD(t, isTrigger);
    NW_FIELD(t, width);
    t.Rule("width", "must be above 0", [](const TerrainCollider& c) { return c.width > 0; });
    NW_FIELD(t, depth);
    t.Rule("depth", "must be above 0", [](const TerrainCollider& c) { return c.depth > 0; });
    NW_FIELD(t, resolution);
    t.Rule("resolution", "must be 0 (filled later) or at least 2",
           [](const TerrainCollider& c) { return c.resolution == 0 || c.resolution >= 2; });
    NW_FIELD(t, heights);
    t.Rule("heights", "must be empty (filled later) or hold resolution x resolution values",
           [](const TerrainCollider& c) {
               return c.heights.empty() ||
                      (c.resolution >= 2 && c.heights.size() == static_cast<size_t>(c.resolution) * c.resolution);
           });
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    NW_FIELD(t, height);
    t.Rule("height", "must be at least twice the radius",
           [](const CharacterController& c) { return c.height >= 2 * c.radius; });
    NW_FIELD(t, radius);
    t.Rule("radius", "must be above 0", [](const CharacterController& c) { return c.radius > 0; });
    NW_FIELD(t, stepOffset);
    t.Rule("stepOffset", "must lie between 0 and the height",
           [](const CharacterController& c) { return c.stepOffset >= 0 && c.stepOffset <= c.height; });
    NW_FIELD(t, slopeLimit);
    t.Rule("slopeLimit", "must lie between 0 and 90 degrees",
           [](const CharacterController& c) { return c.slopeLimit >= 0 && c.slopeLimit <= 90; });
    NW_FIELD(t, skinWidth);
    t.Rule("skinWidth", "must lie between 0 and the radius",
           [](const CharacterController& c) { return c.skinWidth >= 0 && c.skinWidth <= c.radius; });
    NW_FIELD(t, center);
}

}  // namespace nw
