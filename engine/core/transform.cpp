// Transform (platform/scene.h): local values kept, world values derived through the parents.
#include <cmath>

#include "engine/core/core.h"
#include "platform/scene.h"

namespace nw {

Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? Vec3::Scale(p->LossyScale(), localScale_) : localScale_;
}

Vec3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    if (!p) {
        localPosition_ = world;
        return;
    }
    Vec3 s = p->LossyScale();
    auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1.0f : v; };
    Vec3 local = p->Rotation().Inverse() * (world - p->Position());
    localPosition_ = {local.x / safe(s.x), local.y / safe(s.y), local.z / safe(s.z)};
}

Quat Transform::Rotation() const {
    Transform* p = Parent();
    return p ? (p->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quat q) {
    Transform* p = Parent();
    localRotation_ = p ? (p->Rotation().Inverse() * q).Normalized() : q.Normalized();
}

void Transform::Rotate(Vec3 axis, float degrees) {
    localRotation_ = (localRotation_ * Quat::AngleAxis(degrees, axis)).Normalized();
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
