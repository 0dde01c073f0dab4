// The scene's navigation settings as scene files write them.
#include "platform/navigation.h"
#include "platform/reflect.h"

namespace nw {

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    t.Field<&NavMeshSurface::agentRadius>("agentRadius");
    t.Rule("agentRadius", "must not be negative", [](const NavMeshSurface& s) { return s.agentRadius >= 0; });
    t.Field<&NavMeshSurface::agentHeight>("agentHeight");
    t.Rule("agentHeight", "must be above 0", [](const NavMeshSurface& s) { return s.agentHeight > 0; });
    t.Field<&NavMeshSurface::agentClimb>("agentClimb");
    t.Rule("agentClimb", "must not be negative", [](const NavMeshSurface& s) { return s.agentClimb >= 0; });
    t.Field<&NavMeshSurface::agentSlope>("agentSlope");
    t.Rule("agentSlope", "must lie between 0 and 90 degrees",
           [](const NavMeshSurface& s) { return s.agentSlope >= 0 && s.agentSlope <= 90; });
    t.Field<&NavMeshSurface::cellSize>("cellSize");
    t.Rule("cellSize", "must be above 0", [](const NavMeshSurface& s) { return s.cellSize > 0; });
    t.Field<&NavMeshSurface::cellHeight>("cellHeight");
    t.Rule("cellHeight", "must be above 0", [](const NavMeshSurface& s) { return s.cellHeight > 0; });
    t.Field<&NavMeshSurface::tileSize>("tileSize");
    t.Rule("tileSize", "must be at least 8", [](const NavMeshSurface& s) { return s.tileSize >= 8; });
    t.Field<&NavMeshSurface::layers>("layers");
    t.Field<&NavMeshSurface::maxAgents>("maxAgents");
    t.Rule("maxAgents", "must be at least 1", [](const NavMeshSurface& s) { return s.maxAgents >= 1; });
}

}  // namespace nw
