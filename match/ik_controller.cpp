#include "match/ik_controller.h"

namespace nw {

namespace {
// Every ray starts this far before its goal, so a limb sunk a little into a surface still finds it.
constexpr float kRayLead = 1;
}  // namespace

void IkController::SetFullWeights(Animator& a, AvatarIKGoal first, AvatarIKGoal second) const {
    for (AvatarIKGoal g : {first, second}) {
        a.SetIKPositionWeight(g, 1);
        a.SetIKRotationWeight(g, 1);
    }
}

void IkController::Place(Animator& a, AvatarIKGoal goal, const RaycastHit& hit, Vec3 position) const {
    if (!hit.object) return;
    for (const std::string& tag : tages) {
        if (hit.object->Tag() != tag) continue;
        a.SetIKPosition(goal, position);
        a.SetIKRotation(goal, Quat::LookRotation(GetTransform().Forward(), hit.normal));
    }
}

void IkController::OnAnimatorIK(int /*layerIndex*/) {
    Animator* a = Require<&IkController::anim>();
    if (!a) return;
    RaycastHit hit;

    // Feet: down onto the floor.
    SetFullWeights(*a, AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot);
    for (AvatarIKGoal g : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot}) {
        Vec3 from = a->GetIKPosition(g) + Vec3::Up() * kRayLead;
        if (Physics::Raycast(from, -Vec3::Up(), hit, distanceToGround + kRayLead, overMask)) {
            Place(*a, g, hit, hit.point + Vec3::Up() * distanceToGround);
        }
    }

    // Hands sideways, along the world's x axis (not the character's own sides).
    SetFullWeights(*a, AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand);
    {
        Vec3 from = a->GetIKPosition(AvatarIKGoal::LeftHand) - Vec3::Right() * kRayLead;
        if (Physics::Raycast(from, Vec3::Right(), hit, handDistanceRightLeft + kRayLead, overMask)) {
            Place(*a, AvatarIKGoal::LeftHand, hit, {hit.point.x - handDistanceRightLeft, hit.point.y, hit.point.z});
        }
    }
    {
        Vec3 from = a->GetIKPosition(AvatarIKGoal::RightHand) + Vec3::Right() * kRayLead;
        if (Physics::Raycast(from, -Vec3::Right(), hit, handDistanceRightLeft + kRayLead, overMask)) {
            Place(*a, AvatarIKGoal::RightHand, hit, {hit.point.x + handDistanceRightLeft, hit.point.y, hit.point.z});
        }
    }

    // Hands down onto what lies below them, from where the sideways block left them.
    SetFullWeights(*a, AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand);
    for (AvatarIKGoal g : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        Vec3 from = a->GetIKPosition(g) + Vec3::Up() * kRayLead;
        if (Physics::Raycast(from, -Vec3::Up(), hit, handDistanceUpDown + kRayLead, overMask)) {
            Place(*a, g, hit, hit.point + Vec3::Up() * handDistanceUpDown);
        }
    }
}

void IkController::Reflect(TypeBuilder<IkController>& t) {
    NW_FIELD(t, anim, Required("needs the character's Animator"));
    NW_FIELD(t, distanceToGround);
    NW_FIELD(t, handDistanceRightLeft);
    NW_FIELD(t, handDistanceUpDown);
    NW_FIELD(t, overMask);
    NW_FIELD(t, tages);
}

}  // namespace nw
