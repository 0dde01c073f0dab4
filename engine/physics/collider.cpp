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
    t.Field<&BoxCollider::isTrigger>("isTrigger");
    t.Field<&BoxCollider::center>("center");
    t.Field<&BoxCollider::size>("size");
    t.Rule("size", "must not be negative", [](const BoxCollider& b) { return NotNegative(b.size); });
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Field<&SphereCollider::isTrigger>("isTrigger");
    t.Field<&SphereCollider::center>("center");
    t.Field<&SphereCollider::radius>("radius");
    t.Rule("radius", "must not be negative", [](const SphereCollider& s) { return s.radius >= 0; });
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field<&CapsuleCollider::isTrigger>("isTrigger");
    t.Field<&CapsuleCollider::center>("center");
    t.Field<&CapsuleCollider::radius>("radius");
    t.Rule("radius", "must not be negative", [](const CapsuleCollider& c) { return c.radius >= 0; });
    t.Field<&CapsuleCollider::height>("height");
    t.Rule("height", "must not be negative", [](const CapsuleCollider& c) { return c.height >= 0; });
    t.Field<&CapsuleCollider::direction>("direction");
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Field<&MeshCollider::isTrigger>("isTrigger");
    t.Field<&MeshCollider::vertices>("vertices");
    t.Field<&MeshCollider::indices>("indices");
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
    t.Field<&TerrainCollider::isTrigger>("isTrigger");
    t.Field<&TerrainCollider::width>("width");
    t.Rule("width", "must be above 0", [](const TerrainCollider& c) { return c.width > 0; });
    t.Field<&TerrainCollider::depth>("depth");
    t.Rule("depth", "must be above 0", [](const TerrainCollider& c) { return c.depth > 0; });
    t.Field<&TerrainCollider::resolution>("resolution");
    t.Rule("resolution", "must be 0 (filled later) or at least 2",
           [](const TerrainCollider& c) { return c.resolution == 0 || c.resolution >= 2; });
    t.Field<&TerrainCollider::heights>("heights");
    t.Rule("heights", "must be empty (filled later) or hold resolution x resolution values",
           [](const TerrainCollider& c) {
               return c.heights.empty() ||
                      (c.resolution >= 2 && c.heights.size() == static_cast<size_t>(c.resolution) * c.resolution);
           });
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.Field<&CharacterController::height>("height");
    t.Rule("height", "must be at least twice the radius",
           [](const CharacterController& c) { return c.height >= 2 * c.radius; });
    t.Field<&CharacterController::radius>("radius");
    t.Rule("radius", "must be above 0", [](const CharacterController& c) { return c.radius > 0; });
    t.Field<&CharacterController::stepOffset>("stepOffset");
    t.Rule("stepOffset", "must lie between 0 and the height",
           [](const CharacterController& c) { return c.stepOffset >= 0 && c.stepOffset <= c.height; });
    t.Field<&CharacterController::slopeLimit>("slopeLimit");
    t.Rule("slopeLimit", "must lie between 0 and 90 degrees",
           [](const CharacterController& c) { return c.slopeLimit >= 0 && c.slopeLimit <= 90; });
    t.Field<&CharacterController::skinWidth>("skinWidth");
    t.Rule("skinWidth", "must lie between 0 and the radius",
           [](const CharacterController& c) { return c.skinWidth >= 0 && c.skinWidth <= c.radius; });
    t.Field<&CharacterController::center>("center");
}

}  // namespace nw
