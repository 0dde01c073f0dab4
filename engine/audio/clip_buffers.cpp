#include "engine/audio/clip_buffers.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/clip_synth.h"
#include "engine/core/log.h"
#include "platform/audio.h"

namespace nw {

ClipBuffers::~ClipBuffers() { Clear(); }

void ClipBuffers::Clear() {
    for (auto& [clip, entry] : entries_) {
        if (entry.buffer) alDeleteBuffers(1, &entry.buffer);
    }
    entries_.clear();
    if (!retired_.empty()) alDeleteBuffers(static_cast<ALsizei>(retired_.size()), retired_.data());
    retired_.clear();
}

ALuint ClipBuffers::Get(const AudioClip& clip) {
    Entry& e = entries_[&clip];
    bool current = e.generator == clip.generator && e.variant == clip.variant && e.length == clip.length &&
                   (e.buffer || e.failed);
    if (current) return e.buffer;
    // The clip was changed at run time: a voice may still be playing the old sound, so its
    // buffer is only let go with the rest.
    if (e.buffer) {
        retired_.push_back(e.buffer);
        e.buffer = 0;
    }
    e.generator = clip.generator;
    e.variant = clip.variant;
    e.length = clip.length;
    e.failed = !Render(clip, e);
    return e.buffer;
}

bool ClipBuffers::Render(const AudioClip& clip, Entry& entry) {
    std::string problem;
    ClipRequest request{clip.generator, clip.variant, clip.length, ClipSynth::kSampleRate};
    int channels = 1;
    if (!ClipSynth::Render(request, pcm_, channels, problem)) {
        log_.Write(Log::Level::Error, "sound: clip \"" + clip.name + "\": " + problem + "; it plays silence");
        return false;
    }
    samples_.resize(pcm_.size());
    for (size_t i = 0; i < pcm_.size(); ++i) {
        samples_[i] = static_cast<int16_t>(std::lround(std::clamp(pcm_[i], -1.0f, 1.0f) * 32767.0f));
    }
    alGetError();
    alGenBuffers(1, &entry.buffer);
    if (alGetError() != AL_NO_ERROR) {
        entry.buffer = 0;
        log_.Write(Log::Level::Error, "sound: clip \"" + clip.name + "\": the audio device has no room for it");
        return false;
    }
    // A stereo bed plays as it is; only a mono clip can be placed in the world.
    alBufferData(entry.buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(), static_cast<ALsizei>(samples_.size() * sizeof(int16_t)),
                 ClipSynth::kSampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &entry.buffer);
        entry.buffer = 0;
        log_.Write(Log::Level::Error, "sound: clip \"" + clip.name + "\": the audio device refused its samples");
        return false;
    }
    // The float render is the big one; the 16-bit copy lives on in the device.
    pcm_.clear();
    pcm_.shrink_to_fit();
    return true;
}

}  // namespace nw
