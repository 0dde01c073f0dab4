#include "engine/navigation/crowd_settings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <DetourCommon.h>

#include "platform/navigation.h"

namespace nw {

dtCrowdAgentParams CrowdAgentParams(float speed, float acceleration, float radius, float height,
                                    ObstacleAvoidanceType avoidance) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    // The game writes these at run time past the fields' ranges; NaN falls to the lower bound.
    auto bounded = [](float v, double lo, double hi) {
        return static_cast<float>(v >= lo ? std::min(static_cast<double>(v), hi) : lo);
    };
    p.radius = bounded(radius, kMinAgentSize, kMaxAgentRadius);
    p.height = bounded(height, kMinAgentSize, kMaxAgentHeight);
    p.maxAcceleration = bounded(acceleration, 0, kMaxAgentAcceleration);
    p.maxSpeed = bounded(speed, 0, kMaxAgentSpeed);
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // A value outside the names (set by code) counts as the nearer end.
    const int preset = std::min(static_cast<int>(avoidance), 4) - 1;
    if (preset >= 0) {
        p.collisionQueryRange = p.radius * 12;
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = static_cast<unsigned char>(preset);
        p.separationWeight = 2;
    }
    p.queryFilterType = 0;
    return p;
}

void ConfigureAvoidance(dtCrowd& crowd) {
    static constexpr unsigned char kAvoidance[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = kAvoidance[i][0];
        p.adaptiveRings = kAvoidance[i][1];
        p.adaptiveDepth = kAvoidance[i][2];
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

bool MoveCrowdTarget(dtCrowd& crowd, dtNavMeshQuery& query, const dtQueryFilter& filter, int index, dtPolyRef ref,
                     const float* target, float* planned) {
    dtCrowdAgent* agent = crowd.getEditableAgent(index);
    // Each slot has its own reach, from half to one and a half kReplanDistance: hunters that
    // joined at a steady rhythm would otherwise plan again in the same frames.
    const float reach = kReplanDistance *
                        (0.5f + static_cast<float>((static_cast<uint32_t>(index) * 2654435761u) >> 8) / 16777216.0f);
    if (agent && agent->active && dtVdist(planned, target) <= reach) {
        switch (agent->targetState) {
            case DT_CROWDAGENT_TARGET_REQUESTING:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
            case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
                return false;
            case DT_CROWDAGENT_TARGET_VALID:
                // Carried along the surface from the old end; short of the new point means
                // something stands between them, and only a new plan finds the way round.
                if (agent->corridor.moveTargetPosition(target, &query, &filter) &&
                    dtVdistSqr(agent->corridor.getTarget(), target) < 1e-6f) {
                    agent->targetRef = agent->corridor.getLastPoly();
                    dtVcopy(agent->targetPos, agent->corridor.getTarget());
                    return false;
                }
                break;
            default:
                break;
        }
    }
    crowd.requestMoveTarget(index, ref, target);
    dtVcopy(planned, target);
    return true;
}

float CrowdMaxRadius(float agentRadius) { return std::max(agentRadius * 2, 1.0f); }

}  // namespace nw
