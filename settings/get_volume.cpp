/*
 * Pushes the stored audio settings to the listener on every Update, without comparing them with
 * the last ones. The component keeps no state between frames, so Reflect has nothing to register.
 */
#include "settings/get_volume.h"

#include "platform/audio.h"
#include "settings/preference_keys.h"

namespace nw {

void GetVolume::Update() {
    AudioListener::SetVolume(prefkeys::ReadFloat(prefkeys::kAudioVolume));
    AudioListener::SetMono(prefkeys::ReadInt(prefkeys::kAudioMono) != 0);
    AudioListener::SetGroupVolume(SoundGroup::Ambience, prefkeys::ReadFloat(prefkeys::kAudioAmbienceVolume));
    AudioListener::SetGroupVolume(SoundGroup::Effects, prefkeys::ReadFloat(prefkeys::kAudioEffectsVolume));
    AudioListener::SetGroupVolume(SoundGroup::Interface, prefkeys::ReadFloat(prefkeys::kAudioInterfaceVolume));
}

void GetVolume::Reflect(TypeBuilder<GetVolume>&) {}

}  // namespace nw
