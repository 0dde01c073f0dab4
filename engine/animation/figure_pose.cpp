// Until the rig is animated there is no pose: the drawing backend draws the figure at rest.
#include "engine/animation/figure_pose.h"

namespace nw {

std::span<const PosedBone> FigureBones(Engine& /*engine*/, const SkinnedMeshRenderer& /*renderer*/) { return {}; }

}  // namespace nw
