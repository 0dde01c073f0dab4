#include "engine/audio/clip_buffers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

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

bool ClipBuffers::Renew(const AudioClip& clip, Entry& e) {
    bool current = e.generator == clip.generator && e.variant == clip.variant && e.length == clip.length &&
                   (e.buffer || e.failed);
    if (current) return false;
    // The clip was changed at run time: a voice may still be playing the old sound, so its
    // buffer is only let go with the rest.
    if (e.buffer) {
        retired_.push_back(e.buffer);
        e.buffer = 0;
    }
    e.generator = clip.generator;
    e.variant = clip.variant;
    e.length = clip.length;
    return true;
}

ALuint ClipBuffers::Get(const AudioClip& clip) {
    Entry& e = entries_[&clip];
    if (!Renew(clip, e)) return e.buffer;
    Rendered rendered;
    Synthesise(clip, rendered);
    e.failed = !Upload(clip, e, rendered);
    return e.buffer;
}

void ClipBuffers::Prepare(std::span<const AudioClip* const> clips) {
    std::vector<const AudioClip*> todo;
    for (const AudioClip* clip : clips) {
        if (clip && std::find(todo.begin(), todo.end(), clip) == todo.end() && Renew(*clip, entries_[clip])) {
            todo.push_back(clip);
        }
    }
    std::vector<Rendered> rendered(todo.size());
    // Longest first, so the last clip to start is a short one.
    std::vector<size_t> order(todo.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return todo[a]->length > todo[b]->length; });
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t n = next++; n < order.size(); n = next++) Synthesise(*todo[order[n]], rendered[order[n]]);
    };
    const size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), todo.size());
    std::vector<std::thread> threads;
    for (size_t t = 1; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    // Buffers are made on this thread, in the list's order, as one Get after another would.
    for (size_t i = 0; i < todo.size(); ++i) {
        Entry& e = entries_[todo[i]];
        e.failed = !Upload(*todo[i], e, rendered[i]);
        rendered[i] = {};
    }
}

void ClipBuffers::Synthesise(const AudioClip& clip, Rendered& out) {
    ClipRequest request{clip.generator, clip.variant, clip.length, ClipSynth::kSampleRate};
    out.ok = ClipSynth::Render(request, out.pcm, out.channels, out.problem);
}

bool ClipBuffers::Upload(const AudioClip& clip, Entry& entry, Rendered& rendered) {
    if (!rendered.ok) {
        log_.Write(Log::Level::Error, "sound: clip \"" + clip.name + "\": " + rendered.problem + "; it plays silence");
        return false;
    }
    const std::vector<float>& pcm = rendered.pcm;
    samples_.resize(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        samples_[i] = static_cast<int16_t>(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767.0f));
    }
    alGetError();
    alGenBuffers(1, &entry.buffer);
    if (alGetError() != AL_NO_ERROR) {
        entry.buffer = 0;
        log_.Write(Log::Level::Error, "sound: clip \"" + clip.name + "\": the audio device has no room for it");
        return false;
    }
    // A stereo bed plays as it is; only a mono clip can be placed in the world.
    alBufferData(entry.buffer, rendered.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), ClipSynth::kSampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &entry.buffer);
        entry.buffer = 0;
        log_.Write(Log::Level::Error, "sound: clip \"" + clip.name + "\": the audio device refused its samples");
        return false;
    }
    return true;
}

}  // namespace nw
