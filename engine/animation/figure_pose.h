// The posed skeleton of an animated figure, for the drawing backend: after the clips, the
// inverse-kinematics goals and the look-at of this frame, each bone as a world-space capsule.
#pragma once

#include <span>

#include "platform/math.h"

namespace nw {

class AnimationModule;
class SkinnedMeshRenderer;

struct PosedBone {
    Vec3 head;     // world space, where the bone starts (at its parent)
    Vec3 tail;     // world space, where it ends
    float radius;  // metres, of the capsule drawn around it
};

// The bones of the rig that animates this renderer's figure (the Animator on the renderer's object
// or on one of its parents), posed this frame by `poses`; empty when there is none, it has not been
// posed, or there is no animation module.
std::span<const PosedBone> FigureBones(const AnimationModule* poses, const SkinnedMeshRenderer& renderer);

// The same bones standing at rest in the figure's own space (metres, soles at 0, facing +z), for
// a figure nothing animates.
std::span<const PosedBone> FigureRestBones();

// Where the head stands in both lists: bones come in the rig's order.
int FigureHeadBone();

}  // namespace nw
