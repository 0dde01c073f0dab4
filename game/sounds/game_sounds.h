// The game's synthesised sounds, registered by the names game/assets/clips.json gives its clips.
#pragma once

#include "engine/audio/synth/sound_generator.h"

namespace nw {

// Start-up passes the engine's SoundGenerators(); tests may list the game's own in a table apart.
void RegisterGameSounds(NamedRegistry<SoundGenerator>& generators);

}  // namespace nw
