#include "game/figure/figure_rig.h"

#include <array>
#include <memory>

#include "game/figure/figure_motion.h"

namespace nw::anim {

namespace {
// Long shins and forearms, a narrow chest and a thin neck: the figure reads as too tall and too
// thin. The head's top reaches about 2.63 m with its capsule; the hands hang to the knees. The
// chest is two capsules wide (the flanks beside it) but one deep, like a jacket's.
constexpr std::array<BoneSpec, kBoneCount> kBones{{
    {"Hips", -1, {0, kHipsHeight, 0}, {0, 0.14f, 0}, 0.12f},
    {"Spine", kHips, {0, 0.14f, 0}, {0, 0.30f, 0}, 0.10f},
    {"Chest", kSpine, {0, 0.30f, 0}, {0, 0.32f, 0}, 0.10f},
    {"Neck", kChest, {0, 0.32f, 0}, {0, 0.17f, 0}, 0.042f},
    {"Head", kNeck, {0, 0.17f, 0}, {0, 0.27f, 0}, 0.105f},
    {"LeftShoulder", kChest, {-0.02f, 0.29f, 0}, {-0.19f, 0, 0}, 0.06f},
    {"LeftUpperArm", kLeftShoulder, {-0.19f, 0, 0}, {0, -0.50f, 0}, 0.05f},
    {"LeftLowerArm", kLeftUpperArm, {0, -0.50f, 0}, {0, -0.48f, 0}, 0.04f},
    {"LeftHand", kLeftLowerArm, {0, -0.48f, 0}, {0, -0.22f, 0}, 0.028f},
    {"RightShoulder", kChest, {0.02f, 0.29f, 0}, {0.19f, 0, 0}, 0.06f},
    {"RightUpperArm", kRightShoulder, {0.19f, 0, 0}, {0, -0.50f, 0}, 0.05f},
    {"RightLowerArm", kRightUpperArm, {0, -0.50f, 0}, {0, -0.48f, 0}, 0.04f},
    {"RightHand", kRightLowerArm, {0, -0.48f, 0}, {0, -0.22f, 0}, 0.028f},
    {"LeftUpperLeg", kHips, {-0.1f, 0, 0}, {0, -0.66f, 0}, 0.072f},
    {"LeftLowerLeg", kLeftUpperLeg, {0, -0.66f, 0}, {0, -0.64f, 0}, 0.058f},
    {"LeftFoot", kLeftLowerLeg, {0, -0.64f, 0}, {0, -0.04f, 0.24f}, 0.04f},
    {"RightUpperLeg", kHips, {0.1f, 0, 0}, {0, -0.66f, 0}, 0.072f},
    {"RightLowerLeg", kRightUpperLeg, {0, -0.66f, 0}, {0, -0.64f, 0}, 0.058f},
    {"RightFoot", kRightLowerLeg, {0, -0.64f, 0}, {0, -0.04f, 0.24f}, 0.04f},
    {"LeftFlank", kChest, {-0.075f, -0.2f, -0.01f}, {0, 0.48f, 0}, 0.095f},
    {"RightFlank", kChest, {0.075f, -0.2f, -0.01f}, {0, 0.48f, 0}, 0.095f},
    {"LeftCoat", kHips, {-0.075f, 0.1f, 0}, {0, -0.48f, 0}, 0.09f},
    {"RightCoat", kHips, {0.075f, 0.1f, 0}, {0, -0.48f, 0}, 0.09f},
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
