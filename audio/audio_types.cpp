#include "audio/audio_types.h"

#include "audio/master_ambience_audio.h"
#include "audio/master_volume.h"

namespace nw {

void RegisterAudioTypes(TypeRegistry& r) {
    r.RegisterComponent<MasterVolume>("MasterVolume");
    r.RegisterComponent<MasterAmbienceAudio>("MasterAmbienceAudio");
}

}  // namespace nw
