// How the crowd is set up and how each agent takes part in it, in one place: the navigation
// world and the hunt's floor benchmark (which drives Detour directly) must use the same.
#pragma once

#include <DetourCrowd.h>

#include "platform/navigation.h"

namespace nw {

// An agent's crowd parameters from its speed (m/s), acceleration (m/s²), radius and height (m)
// and how it avoids others. An agent that avoids nothing neither samples velocities nor steers
// apart from its neighbours, so it needs neither neighbours nor the walls around it: its query
// range (which sets both, and how far it walks before the walls are gathered again) is 0, and
// it walks its path exactly as it would alone, through other agents.
dtCrowdAgentParams CrowdAgentParams(float speed, float acceleration, float radius, float height,
                                    ObstacleAvoidanceType avoidance);
// The crowd's obstacle avoidance presets, from coarse to fine: LowQualityObstacleAvoidance is
// the first, HighQualityObstacleAvoidance the fourth.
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
