#include "engine/app/backends.h"

#include "engine/animation/animation_module.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"

namespace nw {

AudioLinks AudioLinksOf(Engine& e) { return AudioLinks{e.GetWorld(), e.GetClock(), e.Mix(), e.GetLog()}; }

RenderLinks RenderLinksOf(Engine& e, const AnimationModule* poses) {
    return RenderLinks{e.GetWorld(), e.GetClock(), e.Render(), e.GetAssets(), e.GetLog(), poses,
                       &e.Interface().DrawList()};
}

InputLinks InputLinksOf(Engine& e, WindowEvents* window) {
    return InputLinks{e.GetInput(), e.App(), e.GetClock(), e.GetLog(), window};
}

Simulation InstallSimulation(Engine& e, const std::string& navMeshCacheFolder) {
    Simulation s;
    s.physics = &e.AddModule(std::make_unique<PhysicsModule>(e.GetLog()));
    s.navigation = &e.AddModule(std::make_unique<NavigationModule>(e.GetLog(), &s.physics->World(), navMeshCacheFolder));
    s.animation = &e.AddModule(std::make_unique<AnimationModule>(e.GetWorld(), e.GetLog()));
    return s;
}

}  // namespace nw
