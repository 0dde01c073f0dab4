// Navigation in the frame: the mesh is dropped before a scene change and made once the new
// scene's objects exist; the crowd moves every frame right after the components' Update.
#pragma once

#include <string>

#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_world.h"

namespace nw {

class NavigationModule : public EngineModule {
public:
    // `physics`: the collision world meshes are baked from; `cacheFolder`: where baked meshes
    // are kept (empty: nowhere).
    NavigationModule(Log& log, PhysicsWorld* physics, std::string cacheFolder)
        : world_(log, physics, std::move(cacheFolder)) {}
    void BeforeSceneChange() override { world_.Clear(); }
    void AfterSceneLoad() override { world_.OnSceneLoaded(); }
    void Update(float dt) override { world_.Update(dt); }
    NavigationWorld& World() { return world_; }

private:
    NavigationWorld world_;
};

}  // namespace nw
