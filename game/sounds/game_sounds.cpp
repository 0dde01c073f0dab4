#include "game/sounds/game_sounds.h"

#include "game/sounds/sound_renderers.h"

namespace nw {

void RegisterGameSounds(NamedRegistry<SoundGenerator>& generators) {
    // Beds that loop, set by loudness.
    generators.Register("wind", {RenderWind, true, 0.11f});
    generators.Register("forest", {RenderForest, true, 0.09f});
    generators.Register("static", {RenderStatic, true, 0.2f});
    generators.Register("breath", {RenderBreath, true, 0.08f});
    generators.Register("hum", {RenderHum, true, 0.06f});
    // One-shots, set by peak.
    generators.Register("step grass", {RenderStepGrass, false, 0.5f});
    generators.Register("step dirt", {RenderStepDirt, false, 0.55f});
    generators.Register("step concrete", {RenderStepConcrete, false, 0.55f});
    generators.Register("step metal", {RenderStepMetal, false, 0.6f});
    generators.Register("step water", {RenderStepWater, false, 0.5f});
    generators.Register("step wood", {RenderStepWood, false, 0.55f});
    generators.Register("scream", {RenderScream, false, 0.85f});
    generators.Register("sting", {RenderSting, false, 0.89f});
    generators.Register("paper", {RenderPaper, false, 0.5f});
    generators.Register("click", {RenderClick, false, 0.35f});
}

}  // namespace nw
