// The figure's skeleton: a tall thin humanoid of about 2.6 m in a suit, its bones in one table,
// the limbs its feet and hands reach with, the bones its look-at turns, and its state machine.
// Past the nineteen bones the clips move come four the clips leave alone: the flanks that widen
// the chest into a jacket's and the coat's tails over the thighs.
//
// Its space is the Animator object's own: x right, y up, z forward, the soles on y = 0. At rest
// a clip's local rotation reads in the figure's axes (a leg swings forward with a negative turn
// about x, an arm lifts sideways with a turn about z).
#pragma once

#include <cstdint>

#include "engine/animation/rig.h"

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
    kLeftFlank,
    kRightFlank,
    kLeftCoat,
    kRightCoat,
    kBoneCount
};

// The rest height of the hips' start above the soles, metres.
inline constexpr float kHipsHeight = 1.34f;

// The figure's rig as registered under "figure".
const Rig& FigureRig();

}  // namespace nw::anim

namespace nw {
// Registers the figure's rig under "figure", the name its Animators' `avatar` gives.
void RegisterGameRigs(NamedRegistry<anim::Rig>& rigs);
}  // namespace nw
