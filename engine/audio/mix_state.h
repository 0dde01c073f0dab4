// The mix's global state that components set and the sound backend applies every frame. The
// mixers' exposed parameters live on the mixer assets themselves.
#pragma once

#include "engine/audio/captioned_sound_log.h"

namespace nw {

struct MixState {
    float listenerVolume = 1;  // 0..1, AudioListener::SetVolume
    bool mono = false;         // AudioListener::SetMono
    CaptionedSoundLog captioned;  // CaptionedSounds: what the HUD's captions read
};

}  // namespace nw
