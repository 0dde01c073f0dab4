/*
 * Keeps a pool of OpenAL sources, each with an optional low-pass filter, and plays one-shots on
 * them. Create fills the pool, Start claims a voice and stamps it from a running counter, and
 * Destroy gives everything back. The AL calls need a current context, including when the
 * destructor runs.
 */
#include "engine/audio/one_shot_voices.h"

#include "engine/audio/al_device.h"

namespace nw {

int OneShotVoices::Create(int count) {
    Destroy();
    voices_.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        // Clears any stale error, so the check below judges only this alGenSources.
        alGetError();
        Voice v;
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) break;
        if (device_.HasEfx()) {
            device_.genFilters(1, &v.filter);
            if (alGetError() == AL_NO_ERROR) {
                device_.filteri(v.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
            } else {
                // The voice is kept without a filter; ApplyTo then skips the low-pass for it.
                v.filter = 0;
            }
        }
        voices_.push_back(v);
    }
    return Size();
}

void OneShotVoices::Destroy() {
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
        if (v.filter) device_.deleteFilters(1, &v.filter);
    }
    voices_.clear();
}

bool OneShotVoices::IsPlaying(const Voice& v) const {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OneShotVoices::Start(ALuint buffer, Handle owner, float volumeScale, const VoiceParams& params) {
    if (voices_.empty() || !buffer) return;
    Voice* pick = nullptr;
    for (Voice& v : voices_) {
        if (!IsPlaying(v)) {
            pick = &v;
            break;
        }
        // Reached only while no idle voice has turned up: with stamps 7, 5, 6 the voice stamped 5
        // is taken.
        if (!pick || v.started < pick->started) pick = &v;
    }
    // OpenAL rejects a buffer change on a playing source, so a stolen voice must stop first.
    alSourceStop(pick->source);
    alSourcei(pick->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(pick->source, AL_LOOPING, AL_FALSE);
    params.ApplyTo(pick->source, pick->filter, volumeScale, device_);
    alSourcePlay(pick->source);
    pick->owner = owner;
    pick->volumeScale = volumeScale;
    pick->started = ++starts_;
}

int OneShotVoices::Playing() const {
    int n = 0;
    for (const Voice& v : voices_) n += IsPlaying(v) ? 1 : 0;
    return n;
}

}  // namespace nw
