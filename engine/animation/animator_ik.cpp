// The Animator's inverse-kinematics goals and look-at: written by components in OnAnimatorIK,
// read and reset by the animation backend around that pass.
#include "engine/core/core.h"
#include "platform/animation.h"

namespace nw {

namespace {
// Keeps a goal number from outside the enum within the array: anything past the end uses the last
// goal, a negative one the first.
int Index(AvatarIKGoal goal) { return Clamp(static_cast<int>(goal), 0, kAvatarIKGoalCount - 1); }
}  // namespace

// The gate in front of every setter here; it is open only between BeginIKPass and EndIKPass.
bool Animator::Writable(const char* method) {
    if (inIKPass_) return true;
    // Like the usual engines: goals outside the pass would be lost or half-applied, so they are
    // refused, and said so once per Animator rather than every frame.
    if (!warnedOutsidePass_) {
        warnedOutsidePass_ = true;
        if (Core* e = Core::CurrentOrNull()) {
            e->GetLog().Write(Log::Level::Warning, GetGameObject().Path() + ": Animator." + method +
                                                       " outside OnAnimatorIK is ignored");
        }
    }
    return false;
}

// Null outside the pass, which turns the setters that call it into no-ops after the warning.
Animator::IKGoal* Animator::Writable(AvatarIKGoal goal, const char* method) {
    return Writable(method) ? &goals_[Index(goal)] : nullptr;
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vec3 position) {
    if (IKGoal* g = Writable(goal, "SetIKPosition")) {
        g->position = position;
        // Tells a goal placed at the world's origin from one never placed; without the flag the
        // backend gives the position no weight.
        g->positionSet = true;
    }
}

void Animator::SetIKRotation(AvatarIKGoal goal, Quat rotation) {
    if (IKGoal* g = Writable(goal, "SetIKRotation")) {
        // Brought to unit length because the backend multiplies it with the root's rotation, where
        // a longer quaternion would also scale.
        g->rotation = rotation.Normalized();
        g->rotationSet = true;
    }
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // Clamped to 0 to 1, so 1.7 counts as 1 and -0.2 as 0.
    if (IKGoal* g = Writable(goal, "SetIKPositionWeight")) g->positionWeight = Clamp01(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (IKGoal* g = Writable(goal, "SetIKRotationWeight")) g->rotationWeight = Clamp01(weight);
}

// Before a goal is set this is where the animation put the limb, so a component can read a hand,
// shift it a little and set that as the goal. Afterwards it returns the goal.
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const IKGoal& g = goals_[Index(goal)];
    return g.positionSet ? g.position : g.animatedPosition;
}

Quat Animator::GetIKRotation(AvatarIKGoal goal) const {
    const IKGoal& g = goals_[Index(goal)];
    return g.rotationSet ? g.rotation : g.animatedRotation;
}

float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].rotationWeight; }

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    // One check covers all the weights, so a refused call changes none of them.
    if (!Writable("SetLookAtWeight")) return;
    lookAt_.weight = Clamp01(weight);
    lookAt_.bodyWeight = Clamp01(bodyWeight);
    lookAt_.headWeight = Clamp01(headWeight);
    lookAt_.eyesWeight = Clamp01(eyesWeight);
    lookAt_.clampWeight = Clamp01(clampWeight);
}

void Animator::SetLookAtPosition(Vec3 position) {
    if (!Writable("SetLookAtPosition")) return;
    lookAt_.position = position;
    // A look-at weight alone does nothing: the backend also asks for this flag before it turns the
    // body.
    lookAt_.positionSet = true;
}

void Animator::BeginIKPass(const std::array<Vec3, kAvatarIKGoalCount>& positions,
                           const std::array<Quat, kAvatarIKGoalCount>& rotations) {
    // Only the animated places are written; goals and weights were already cleared when the
    // previous pass ended.
    for (int i = 0; i < kAvatarIKGoalCount; ++i) {
        goals_[i].animatedPosition = positions[i];
        goals_[i].animatedRotation = rotations[i];
    }
    inIKPass_ = true;
}

// Goals live for one pass, so a component has to set them again each frame or the limb returns to
// its animation. The animated places are carried over the reset, so the getters still answer with
// them once the pass is closed.
void Animator::EndIKPass() {
    inIKPass_ = false;
    for (IKGoal& g : goals_) {
        const Vec3 p = g.animatedPosition;
        const Quat r = g.animatedRotation;
        g = IKGoal{};
        g.animatedPosition = p;
        g.animatedRotation = r;
    }
    lookAt_ = LookAt{};
}

const Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) const { return goals_[Index(goal)]; }

}  // namespace nw
