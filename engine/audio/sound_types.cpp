// Registers the sound state's components and assets so scene and asset files can name them.
#include "engine/audio/sound_types.h"
#include "platform/audio.h"

namespace nw {

void RegisterSoundTypes(TypeRegistry& r) {
    r.RegisterComponent<AudioSource>("AudioSource", true);
    r.RegisterComponent<AudioListener>("AudioListener", true);
    r.RegisterAsset<AudioClip>("AudioClip", true);
    r.RegisterAsset<AudioMixer>("AudioMixer", true);
    r.RegisterAsset<AudioMixerGroup>("AudioMixerGroup", true);
}

}  // namespace nw
