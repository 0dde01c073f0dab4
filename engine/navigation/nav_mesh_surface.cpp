// The scene's navigation settings as scene files write them.
#include "platform/navigation.h"
#include "platform/reflect.h"

namespace nw {

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    // Each bound keeps Recast's cells and Detour's tiles within what they can count; the baker
    // still refuses a combination (a fine grid over a wide world) past its tile limit.
    NW_FIELD(t, agentRadius, Range(0, 10));
    NW_FIELD(t, agentHeight, Range(0.05, 100));
    NW_FIELD(t, agentClimb, Range(0, 100));
    NW_FIELD(t, agentSlope, Range(0, 90));
    NW_FIELD(t, cellSize, Range(0.01, 10));
    NW_FIELD(t, cellHeight, Range(0.01, 10));
    NW_FIELD(t, tileSize, Range(8, 1024));
    NW_FIELD(t, layers);
    NW_FIELD(t, maxAgents, Range(1, kMaxCrowdAgents));
}

}  // namespace nw
