/*
 * Fills the caller's registry with the game's sounds, tying each name to a render function, a loop
 * flag, a level and, for the stereo beds, two channels. Nothing is rendered here; the functions
 * are only handed over. The level means loudness for beds but peak for one-shots, so numbers from
 * the two groups don't compare.
 */
#include "game/sounds/game_sounds.h"

#include "game/sounds/sound_renderers.h"

namespace nw {

void RegisterGameSounds(NamedRegistry<SoundGenerator>& generators) {
    // Stereo beds that loop, set by loudness.
    generators.Register("wind", {RenderWind, true, 0.11f, 2});
    // RenderNight writes to channels 0 and 1, so the 2 has to stay.
    generators.Register("night", {RenderNight, true, 0.09f, 2});
    generators.Register("pond", {RenderPond, true, 0.1f, 2});
    generators.Register("creaks", {RenderCreaks, true, 0.08f, 2});
    // Mono beds that loop, set by loudness.
    generators.Register("drum wind", {RenderDrumWind, true, 0.12f});
    generators.Register("presence", {RenderPresence, true, 0.12f});
    generators.Register("static", {RenderStatic, true, 0.09f});
    generators.Register("breath", {RenderBreath, true, 0.08f});
    // One entry covers both mains pitches, as RenderHum picks 120 or 100 Hz from the variant.
    generators.Register("hum", {RenderHum, true, 0.06f});
    // One-shots, set by peak.
    generators.Register("step grass", {RenderStepGrass, false, 0.5f});
    generators.Register("step dirt", {RenderStepDirt, false, 0.55f});
    generators.Register("step concrete", {RenderStepConcrete, false, 0.55f});
    generators.Register("step metal", {RenderStepMetal, false, 0.6f});
    generators.Register("step water", {RenderStepWater, false, 0.5f});
    generators.Register("step wood", {RenderStepWood, false, 0.55f});
    generators.Register("scream", {RenderScream, false, 0.8f});
    generators.Register("sting", {RenderSting, false, 0.7f});
    generators.Register("paper", {RenderPaper, false, 0.5f});
    generators.Register("click", {RenderClick, false, 0.35f});
    generators.Register("breath once", {RenderBreathOnce, false, 0.5f});
    generators.Register("owl", {RenderOwl, false, 0.6f});
    generators.Register("branch", {RenderBranch, false, 0.7f});
    generators.Register("crows", {RenderCrows, false, 0.6f});
    // Switching on and off share this entry; the variant's take decides which is rendered.
    generators.Register("flashlight", {RenderFlashlight, false, 0.4f});
}

}  // namespace nw
