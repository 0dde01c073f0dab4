// The figure as drawn: a tall, thin, faceless body of capsules. Its bones come from the animated
// rig when that has posed them this frame, else from a standing rest pose.
#pragma once

#include <span>

#include "engine/animation/figure_pose.h"

namespace nw {

class Transform;

// The rest pose in the figure's own space (metres, feet at 0, facing +z), about 2.6 m tall.
std::span<const PosedBone> FigureRestPose();
// The bone drawn as the head: the one whose middle stands highest.
int FigureHeadBone(std::span<const PosedBone> bones);

}  // namespace nw
