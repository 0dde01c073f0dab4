// Clips, mixer groups and mixers (platform/audio.h): assets the sound backend plays and the
// master volume and ambience components drive through exposed parameters.
#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
    NW_FIELD(t, length);
    NW_FIELD(t, generator);
    NW_FIELD(t, variant);
}

void AudioMixerGroup::Reflect(TypeBuilder<AudioMixerGroup>&) {}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    for (auto& [key, v] : parameters_) {
        if (key == parameter) {
            v = value;
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    for (const auto& [key, v] : parameters_) {
        if (key == parameter) {
            value = v;
            return true;
        }
    }
    return false;
}

void AudioMixer::Expose(std::string parameter, float initial) {
    if (!SetFloat(parameter, initial)) parameters_.emplace_back(std::move(parameter), initial);
}

void AudioMixer::Reflect(TypeBuilder<AudioMixer>&) {}

}  // namespace nw
