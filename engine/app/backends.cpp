/*
 * Gathers the engine states each backend works on into its links, and adds the simulation and
 * service modules to the engine. The engine takes over each module through a unique_ptr; the
 * returned structs hold plain pointers that own nothing.
 */
#include "engine/app/backends.h"

#include "engine/animation/animation_module.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"

namespace nw {

AudioLinks AudioLinksOf(Engine& e) { return AudioLinks{e.GetWorld(), e.GetClock(), e.Mix(), e.GetLog()}; }

// Both `poses` and the interface's draw list go in as pointers; RendererPose answers a null module
// with nullptr.
RenderLinks RenderLinksOf(Engine& e, const AnimationModule* poses) {
    return RenderLinks{e.GetWorld(), e.GetClock(), e.Render(), e.GetAssets(), e.GetLog(), poses,
                       &e.Interface().DrawList()};
}

InputLinks InputLinksOf(Engine& e, WindowEvents* window) {
    return InputLinks{e.GetInput(), e.App(), e.GetClock(), e.GetLog(), window};
}

NetLinks NetLinksOf(Engine& e) { return NetLinks{e.Http(), e.GetLog()}; }

AdsLinks AdsLinksOf(Engine& e) {
    return AdsLinks{e.Ads(), e.Http(), e.GetAssets(), e.GetClock(), e.GetInput(), e.GetLog()};
}

VideoLinks VideoLinksOf(Engine& e) {
    return VideoLinks{e.GetWorld(), e.GetClock(), e.GetAssets(), e.Mix(), e.GetLog(), e.Options().headless};
}

Simulation InstallSimulation(Engine& e, const std::string& navMeshCacheFolder) {
    Simulation s;
    s.physics = &e.AddModule(std::make_unique<PhysicsModule>(e.GetLog()));
    // Navigation is given the address of the physics module's world, so physics has to be added
    // first and must stay alive as long as navigation uses it.
    s.navigation = &e.AddModule(std::make_unique<NavigationModule>(e.GetLog(), &s.physics->World(), navMeshCacheFolder));
    s.animation = &e.AddModule(std::make_unique<AnimationModule>(e.GetWorld(), e.GetLog()));
    return s;
}

Services InstallServices(Engine& e) {
    Services s;
    s.net = &e.AddModule(std::make_unique<NetModule>(NetLinksOf(e)));
    s.ads = &e.AddModule(std::make_unique<AdsModule>(AdsLinksOf(e)));
    s.video = &e.AddModule(std::make_unique<VideoModule>(VideoLinksOf(e)));
    return s;
}

}  // namespace nw
