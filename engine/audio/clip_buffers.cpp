#include "engine/audio/clip_buffers.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/clip_synth.h"
#include "engine/core/log.h"
#include "platform/audio.h"

namespace nw {

ClipBuffers::~ClipBuffers() { Clear(); }

void ClipBuffers::Clear() {
    Finish();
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
    Finish();
    Entry& e = entries_[&clip];
    if (!Renew(clip, e)) return e.buffer;
    Rendered rendered = JobOf(clip);
    Synthesise(rendered);
    e.failed = !Upload(clip, e, rendered);
    return e.buffer;
}

void ClipBuffers::Prepare(std::span<const AudioClip* const> clips) {
    Finish();
    for (const AudioClip* clip : clips) {
        if (!clip) continue;
        bool listed = false;
        for (const Rendered& job : jobs_) listed = listed || job.clip == clip;
        if (!listed && Renew(*clip, entries_[clip])) jobs_.push_back(JobOf(*clip));
    }
    order_.resize(jobs_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return jobs_[a].length > jobs_[b].length; });
    next_ = 0;
    const size_t workers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), jobs_.size());
    for (size_t t = 0; t < workers; ++t) workers_.emplace_back([this] { Work(); });
}

void ClipBuffers::Work() {
    for (size_t n = next_++; n < order_.size(); n = next_++) Synthesise(jobs_[order_[n]]);
}

void ClipBuffers::Finish() {
    if (jobs_.empty()) return;
    Work();  // this thread helps rather than only waits
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    // Buffers are made on this thread, in the list's order, as one Get after another would.
    for (Rendered& job : jobs_) {
        Entry& e = entries_[job.clip];
        e.failed = !Upload(*job.clip, e, job);
        job.pcm = {};
    }
    jobs_.clear();
    order_.clear();
}

ClipBuffers::Rendered ClipBuffers::JobOf(const AudioClip& clip) {
    Rendered job;
    job.clip = &clip;
    job.generator = clip.generator;
    job.variant = clip.variant;
    job.length = clip.length;
    return job;
}

void ClipBuffers::Synthesise(Rendered& job) {
    ClipRequest request{job.generator, job.variant, job.length, ClipSynth::kSampleRate};
    job.ok = ClipSynth::Render(request, job.pcm, job.channels, job.problem);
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
