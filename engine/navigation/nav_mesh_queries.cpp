// Questions about the current scene's navigation mesh; without a navigation world there is none.
#include "engine/navigation/navigation_world.h"
#include "platform/navigation.h"

namespace nw {

namespace NavMesh {

bool SamplePosition(Vec3 source, Vec3& result, float maxDistance) {
    NavigationWorld* w = NavigationWorld::Current();
    return w && w->SamplePosition(source, maxDistance, result);
}

bool HasMesh() {
    NavigationWorld* w = NavigationWorld::Current();
    return w && w->HasMesh();
}

}  // namespace NavMesh

}  // namespace nw
