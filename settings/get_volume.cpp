#include "settings/get_volume.h"

#include "platform/audio.h"
#include "settings/preference_keys.h"

namespace nw {

void GetVolume::Update() {
    AudioListener::SetVolume(prefkeys::ReadFloat(prefkeys::kAudioVolume));
    AudioListener::SetMono(prefkeys::ReadInt(prefkeys::kAudioMono) != 0);
}

void GetVolume::Reflect(TypeBuilder<GetVolume>&) {}

}  // namespace nw
