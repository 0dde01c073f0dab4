// Plants a character's feet and hands on nearby surfaces during the animation's
// inverse-kinematics pass: short rays from each goal find a surface with one of the listed tags,
// and the goal moves onto it, turned to its normal.
#pragma once

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace nw {

class IkController : public Component {
public:
    Ref<Animator> anim;
    float distanceToGround = 0;       // metres a foot stays above the floor, and its ray's reach (0..1)
    float handDistanceRightLeft = 0;  // metres a hand keeps from a wall beside it (0..1)
    float handDistanceUpDown = 0;     // metres a hand stays above a surface below it (0..1)
    LayerMask overMask;
    std::vector<std::string> tages;   // tags of what feet and hands may rest on

    void OnAnimatorIK(int layerIndex) override;

    static void Reflect(TypeBuilder<IkController>& t);

private:
    // Moves the goal to `position` and turns it to the surface when the hit object carries a
    // listed tag; otherwise the goal keeps its animated place.
    void Place(Animator& a, AvatarIKGoal goal, const RaycastHit& hit, Vec3 position) const;
    void SetFullWeights(Animator& a, AvatarIKGoal first, AvatarIKGoal second) const;
};

}  // namespace nw
