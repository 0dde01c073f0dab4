/*
 * Enters the surface and the agent in the caller's registry under their own names.
 */
#include "engine/navigation/navigation_types.h"

#include "platform/navigation.h"

namespace nw {

void RegisterNavigationTypes(TypeRegistry& r) {
    r.RegisterComponent<NavMeshSurface>("NavMeshSurface", true);
    r.RegisterComponent<NavMeshAgent>("NavMeshAgent", true);
}

}  // namespace nw
