// Transform (platform/scene.h): local values kept, world values derived through the parents and
// cached until something above or at the transform changes.
#include <cmath>

#include "engine/core/core.h"
#include "platform/scene.h"

namespace nw {

void Transform::Refresh() const {
    const Transform* p = Parent();
    if (p) {
        // The same arithmetic, in the same order, as composing through the parents every time,
        // so a cached value is bit for bit the value a fresh walk would give.
        const WorldPose& up = p->World();
        world_.scale = Vec3::Scale(up.scale, localScale_);
        world_.position = up.position + up.rotation * Vec3::Scale(up.scale, localPosition_);
        world_.rotation = (up.rotation * localRotation_).Normalized();
    } else {
        world_.scale = localScale_;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
    }
    stale_ = false;
}

void Transform::Moved() {
    if (stale_) return;
    stale_ = true;
    ++world_.version;
    for (GameObject* child : owner_->children_) child->transform_.Moved();
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    Vec3 s = p->LossyScale();
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
    Vec3 local = p->Rotation().Inverse() * (world - p->Position());
    SetLocalPosition({local.x / safe(s.x), local.y / safe(s.y), local.z / safe(s.z)});
}

void Transform::SetRotation(Quat q) {
    Transform* p = Parent();
    localRotation_ = p ? (p->Rotation().Inverse() * q).Normalized() : q.Normalized();
    Moved();
}

void Transform::Rotate(Vec3 axis, float degrees) {
    localRotation_ = (localRotation_ * Quat::AngleAxis(degrees, axis)).Normalized();
    Moved();
}

Transform* Transform::Parent() const {
    GameObject* p = owner_->Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent) {
    Vec3 pos = Position();
    Quat rot = Rotation();
    Core::Current().GetWorld().Reparent(*owner_, parent ? &parent->GetGameObject() : nullptr);
    SetPosition(pos);
    SetRotation(rot);
}

}  // namespace nw
