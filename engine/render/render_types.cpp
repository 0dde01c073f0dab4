// Registers the drawing state's components so scene files can name them.
#include "engine/render/render_types.h"
#include "platform/effects.h"
#include "platform/rendering.h"

namespace nw {

// The quoted names are what scene files spell, so changing one breaks the files that use it. A new
// drawing component needs its own line here before a scene can name it. Material registers as an
// asset: renderers point to it, and several can share one.
void RegisterRenderTypes(TypeRegistry& r) {
    r.RegisterComponent<Camera>("Camera", true);
    r.RegisterComponent<Light>("Light", true);
    r.RegisterComponent<MeshRenderer>("MeshRenderer", true);
    r.RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer", true);
    r.RegisterComponent<Terrain>("Terrain", true);
    r.RegisterComponent<RenderEnvironment>("RenderEnvironment", true);
    r.RegisterComponent<NoiseAndGrain>("NoiseAndGrain", true);
    r.RegisterComponent<Glitch>("Glitch", true);
    r.RegisterComponent<ChromaticAberration>("ChromaticAberration", true);
    r.RegisterComponent<SunShafts>("SunShafts", true);
    r.RegisterComponent<LensRain>("LensRain", true);
    r.RegisterAsset<Material>("Material", true);
}

}  // namespace nw
