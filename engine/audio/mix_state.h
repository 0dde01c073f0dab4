// The mix's global state that components set and the sound backend applies every frame. The
// mixers' exposed parameters live on the mixer assets themselves.
#pragma once

namespace nw {

struct MixState {
    float listenerVolume = 1;  // 0..1, AudioListener::SetVolume
    bool mono = false;         // AudioListener::SetMono
};

}  // namespace nw
