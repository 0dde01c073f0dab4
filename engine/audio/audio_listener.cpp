// The listener (platform/audio.h): its component marks the ear; its volume is the mix's.
#include "engine/audio/mix_state.h"
#include "engine/core/current.h"
#include "platform/audio.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace nw {

namespace {
// The settings live in the current MixState rather than in a listener component, so the accessors
// below all share one set of values.
MixState& M() { return Current<MixState>::Require("engine"); }
}  // namespace

float AudioListener::Volume() { return M().listenerVolume; }
void AudioListener::SetVolume(float volume) { M().listenerVolume = Clamp01(volume); }
bool AudioListener::Mono() { return M().mono; }
void AudioListener::SetMono(bool mono) { M().mono = mono; }
float AudioListener::GroupVolume(SoundGroup group) { return M().GroupVolume(group); }
void AudioListener::SetGroupVolume(SoundGroup group, float volume) {
    const auto at = static_cast<size_t>(group);
    // The cast would turn a negative group into a huge index, so this one comparison rejects it
    // along with values past the end.
    if (at < M().groupVolumes.size()) M().groupVolumes[at] = Clamp01(volume);
}

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

}  // namespace nw
