// The one place backends are wired to the engine: each backend gets references to exactly the
// states it reads and writes, and to the backends it reads from. RunGame installs the program's
// set; tests build the links of the backends they use with the same functions.
#pragma once

#include <string>

#include "engine/ads/ads_module.h"
#include "engine/app/engine.h"
#include "engine/audio/audio_backend.h"
#include "engine/input/input_module.h"
#include "engine/net/net_module.h"
#include "engine/render/render_module.h"
#include "engine/video/video_module.h"

namespace nw {

class AnimationModule;
class NavigationModule;
class PhysicsModule;

AudioLinks AudioLinksOf(Engine& engine);
RenderLinks RenderLinksOf(Engine& engine, const AnimationModule* poses);
InputLinks InputLinksOf(Engine& engine, WindowEvents* window);
NetLinks NetLinksOf(Engine& engine);
AdsLinks AdsLinksOf(Engine& engine);
VideoLinks VideoLinksOf(Engine& engine);

// The simulation every mode runs: collision, navigation (baked from the collision world) and
// animation, in that order of the frame's moments.
struct Simulation {
    PhysicsModule* physics = nullptr;
    NavigationModule* navigation = nullptr;
    AnimationModule* animation = nullptr;
};
Simulation InstallSimulation(Engine& engine, const std::string& navMeshCacheFolder);

// The online services every mode runs, headless included: the network, the adverts and the
// video player. Installed before the sound and drawing backends, so a frame's picture and its
// sound are ready when they submit, and the video's sound goes before the sound device does.
struct Services {
    NetModule* net = nullptr;
    AdsModule* ads = nullptr;
    VideoModule* video = nullptr;
};
Services InstallServices(Engine& engine);

}  // namespace nw
