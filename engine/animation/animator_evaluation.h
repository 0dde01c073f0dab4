// Frame step 7's last part: every active Animator evaluates its controller, which spends the
// triggers fired this frame (after the rigs have read them).
#pragma once

namespace nw {

class World;
void EvaluateAnimators(World& world, float deltaTime);

}  // namespace nw
