// How the crowd is set up and how each agent takes part in it, in one place: the navigation
// world and the hunt's floor benchmark (which drives Detour directly) must use the same.
#pragma once

#include <DetourCrowd.h>

namespace nw {

// An agent's crowd parameters from its speed (m/s), acceleration (m/s²), radius and height (m).
dtCrowdAgentParams CrowdAgentParams(float speed, float acceleration, float radius, float height);
// The obstacle avoidance presets, from coarse to fine; agents use the third.
void ConfigureAvoidance(dtCrowd& crowd);
// Points an agent of the crowd at a new target. A full request plans a path from scratch and
// drops the agent's local boundary, which a target that moves every frame (a hunter after a
// walking player) would pay every frame and never see finished. So while a target stays within
// kReplanDistance of where the last full request aimed (`planned`, updated here), an agent whose
// path is found has only the end of its path carried along to the new point, and one whose path
// is still being planned keeps that plan; a target further away, or one the path cannot be
// carried to, is planned afresh. The reach varies by crowd slot around kReplanDistance (0.5 to
// 1.5 times), so agents that follow one target do not all plan again in one frame. True when a
// full request was made.
inline constexpr float kReplanDistance = 1.0f;  // metres
bool MoveCrowdTarget(dtCrowd& crowd, dtNavMeshQuery& query, const dtQueryFilter& filter, int index, dtPolyRef ref,
                     const float* target, float* planned);

// The widest agent radius a crowd is made for, from the surface's agent radius.
float CrowdMaxRadius(float agentRadius);

}  // namespace nw
