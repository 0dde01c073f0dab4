// The scene's navigation settings as scene files write them.
#include "platform/navigation.h"
#include "platform/reflect.h"

namespace nw {

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    NW_FIELD(t, agentRadius);
    t.Rule("agentRadius", "must not be negative", [](const NavMeshSurface& s) { return s.agentRadius >= 0; });
    NW_FIELD(t, agentHeight);
    t.Rule("agentHeight", "must be above 0", [](const NavMeshSurface& s) { return s.agentHeight > 0; });
    NW_FIELD(t, agentClimb);
    t.Rule("agentClimb", "must not be negative", [](const NavMeshSurface& s) { return s.agentClimb >= 0; });
    NW_FIELD(t, agentSlope);
    t.Rule("agentSlope", "must lie between 0 and 90 degrees",
           [](const NavMeshSurface& s) { return s.agentSlope >= 0 && s.agentSlope <= 90; });
    NW_FIELD(t, cellSize);
    t.Rule("cellSize", "must be above 0", [](const NavMeshSurface& s) { return s.cellSize > 0; });
    NW_FIELD(t, cellHeight);
    t.Rule("cellHeight", "must be above 0", [](const NavMeshSurface& s) { return s.cellHeight > 0; });
    NW_FIELD(t, tileSize);
    t.Rule("tileSize", "must be at least 8", [](const NavMeshSurface& s) { return s.tileSize >= 8; });
    NW_FIELD(t, layers);
    NW_FIELD(t, maxAgents);
    t.Rule("maxAgents", "must be at least 1", [](const NavMeshSurface& s) { return s.maxAgents >= 1; });
}

}  // namespace nw
