#include "game/figure/figure_rig.h"

#include <array>
#include <memory>

#include "game/figure/figure_motion.h"

namespace nw::anim {

namespace {
// Long shins and forearms, narrow shoulders: the figure reads as too tall and too thin. The
// head's top reaches 2.61 m with its capsule; the hands hang to the knees.
constexpr std::array<BoneSpec, kBoneCount> kBones{{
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

Rig MakeFigureRig() {
    Rig rig;
    rig.bones.assign(kBones.begin(), kBones.end());
    // Knees bend forward, elbows back.
    const Vec3 knee{-1, 0, 0}, elbow{1, 0, 0};
    rig.limbs = {{{kLeftUpperLeg, kLeftLowerLeg, kLeftFoot, knee},
                  {kRightUpperLeg, kRightLowerLeg, kRightFoot, knee},
                  {kLeftUpperArm, kLeftLowerArm, kLeftHand, elbow},
                  {kRightUpperArm, kRightLowerArm, kRightHand, elbow}}};
    // The body's part between spine and chest, the head's part mostly in the head so the neck
    // does not kink.
    rig.look = {{kSpine, 0.5f, 0}, {kChest, 0.5f, 0}, {kNeck, 0, 0.4f}, {kHead, 0, 0.6f}};
    rig.head = kHead;
    rig.makeMotion = [] { return std::make_unique<FigureMotion>(); };
    return rig;
}
}  // namespace

const Rig& FigureRig() {
    static const Rig rig = MakeFigureRig();
    return rig;
}

}  // namespace nw::anim

namespace nw {

void RegisterGameRigs(NamedRegistry<anim::Rig>& rigs) { rigs.Register("figure", anim::FigureRig()); }

}  // namespace nw
