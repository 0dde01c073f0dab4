// The figure's skeleton: a tall thin humanoid of about 2.6 m, its bones in one table, and forward
// kinematics from local rotations to figure space.
//
// Figure space is the Animator object's own space: x right, y up, z forward, the soles on y = 0.
// At rest every bone's frame is aligned with figure space, so a clip's local rotation reads in
// the figure's axes (a leg swings forward with a negative turn about x, an arm lifts sideways
// with a turn about z). A bone starts at `offset` from its parent's start (in the parent's frame)
// and runs along `extent` in its own frame.
#pragma once

#include <array>
#include <cstdint>

#include "platform/math.h"

namespace nw::anim {

enum Bone : uint8_t {
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kLeftUpperArm,
    kLeftLowerArm,
    kLeftHand,
    kRightShoulder,
    kRightUpperArm,
    kRightLowerArm,
    kRightHand,
    kLeftUpperLeg,
    kLeftLowerLeg,
    kLeftFoot,
    kRightUpperLeg,
    kRightLowerLeg,
    kRightFoot,
    kBoneCount
};

struct BoneSpec {
    const char* name;
    int parent;     // -1 for the hips; always listed before its children
    Vec3 offset;    // metres, from the parent's start, in the parent's frame
    Vec3 extent;    // metres, from this bone's start to its end, in its own frame
    float radius;   // metres, of the capsule drawn around it
};

// The rest height of the hips' start above the soles, metres.
inline constexpr float kHipsHeight = 1.32f;

const std::array<BoneSpec, kBoneCount>& FigureRig();

// What clips produce: each bone's rotation relative to its parent, and the hips' displacement
// from their rest place (bob, crouch), figure space.
struct LocalPose {
    std::array<Quat, kBoneCount> rotation{};
    Vec3 hipsOffset;
};

// Each bone's rotation and start in figure space.
struct ModelPose {
    std::array<Quat, kBoneCount> rotation{};
    std::array<Vec3, kBoneCount> start{};
    Vec3 End(int bone) const { return start[bone] + rotation[bone] * FigureRig()[bone].extent; }
};

void SolveForward(const LocalPose& local, ModelPose& out);

}  // namespace nw::anim
