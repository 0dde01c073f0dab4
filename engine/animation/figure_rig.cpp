/*
 * Holds the figure's bone table and turns local rotations into figure-space frames and starting
 * points. SolveForward walks the table once, each bone building on its parent's finished result,
 * so the table's order is part of the algorithm: it must match the Bone enum and list parents
 * before children.
 */
#include "engine/animation/figure_rig.h"

namespace nw::anim {

namespace {
// Long shins and forearms, narrow shoulders: the figure reads as too tall and too thin. The
// head's top reaches 2.61 m with its capsule; the hands hang to the knees.
constexpr std::array<BoneSpec, kBoneCount> kRig{{
    {"Hips", -1, {0, kHipsHeight, 0}, {0, 0.12f, 0}, 0.16f},
    {"Spine", kHips, {0, 0.12f, 0}, {0, 0.30f, 0}, 0.15f},
    {"Chest", kSpine, {0, 0.30f, 0}, {0, 0.34f, 0}, 0.19f},
    {"Neck", kChest, {0, 0.34f, 0}, {0, 0.18f, 0}, 0.06f},
    {"Head", kNeck, {0, 0.18f, 0}, {0, 0.24f, 0}, 0.11f},
    {"LeftShoulder", kChest, {-0.02f, 0.30f, 0}, {-0.20f, 0, 0}, 0.07f},
    {"LeftUpperArm", kLeftShoulder, {-0.20f, 0, 0}, {0, -0.46f, 0}, 0.06f},
    {"LeftLowerArm", kLeftUpperArm, {0, -0.46f, 0}, {0, -0.44f, 0}, 0.05f},
    {"LeftHand", kLeftLowerArm, {0, -0.44f, 0}, {0, -0.20f, 0}, 0.035f},
    {"RightShoulder", kChest, {0.02f, 0.30f, 0}, {0.20f, 0, 0}, 0.07f},
    {"RightUpperArm", kRightShoulder, {0.20f, 0, 0}, {0, -0.46f, 0}, 0.06f},
    {"RightLowerArm", kRightUpperArm, {0, -0.46f, 0}, {0, -0.44f, 0}, 0.05f},
    {"RightHand", kRightLowerArm, {0, -0.44f, 0}, {0, -0.20f, 0}, 0.035f},
    {"LeftUpperLeg", kHips, {-0.12f, 0, 0}, {0, -0.64f, 0}, 0.09f},
    {"LeftLowerLeg", kLeftUpperLeg, {0, -0.64f, 0}, {0, -0.62f, 0}, 0.07f},
    {"LeftFoot", kLeftLowerLeg, {0, -0.62f, 0}, {0, -0.03f, 0.22f}, 0.04f},
    {"RightUpperLeg", kHips, {0.12f, 0, 0}, {0, -0.64f, 0}, 0.09f},
    {"RightLowerLeg", kRightUpperLeg, {0, -0.64f, 0}, {0, -0.62f, 0}, 0.07f},
    {"RightFoot", kRightLowerLeg, {0, -0.62f, 0}, {0, -0.03f, 0.22f}, 0.04f},
}};
}  // namespace

// Hands out the constant table itself, so callers may keep the reference.
const std::array<BoneSpec, kBoneCount>& FigureRig() { return kRig; }

void SolveForward(const LocalPose& local, ModelPose& out) {
    out.rotation[kHips] = local.rotation[kHips];
    // The hips have no parent, so their offset is a height above the soles and hipsOffset is added
    // unrotated.
    out.start[kHips] = kRig[kHips].offset + local.hipsOffset;
    for (int i = 1; i < kBoneCount; ++i) {
        const int p = kRig[i].parent;
        out.rotation[i] = out.rotation[p] * local.rotation[i];
        // The offset turns with the parent's frame, not the bone's own, so turning a bone leaves
        // its start in place and swings only what hangs from it. At rest the head starts at 1.32 +
        // 0.12 + 0.30 + 0.34 + 0.18 = 2.26 m.
        out.start[i] = out.start[p] + out.rotation[p] * kRig[i].offset;
    }
}

}  // namespace nw::anim
