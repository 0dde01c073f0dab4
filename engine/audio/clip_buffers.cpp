#include "engine/audio/clip_buffers.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/audio/synth/clip_synth.h"
#include "engine/core/log.h"
#include "platform/audio.h"

namespace nw {

ClipBuffers::~ClipBuffers() { Clear(); }

void ClipBuffers::Clear() {
    toAnticipate_.clear();
    Finish();
    StopAhead();
    for (auto& [clip, entry] : entries_) {
        if (entry.buffer) alDeleteBuffers(1, &entry.buffer);
    }
    entries_.clear();
    if (!retired_.empty()) alDeleteBuffers(static_cast<ALsizei>(retired_.size()), retired_.data());
    retired_.clear();
}

bool ClipBuffers::Current(const AudioClip& clip, const Entry& e) {
    return e.generator == clip.generator && e.variant == clip.variant && e.length == clip.length &&
           (e.buffer || e.failed);
}

bool ClipBuffers::Rendered::SameAs(const AudioClip& c) const {
    return generator == c.generator && variant == c.variant && length == c.length;
}

bool ClipBuffers::Renew(const AudioClip& clip, Entry& e) {
    if (Current(clip, e)) return false;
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
    Make(rendered);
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
    for (size_t t = 0; t < workers; ++t) {
        try {
            workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // Finish makes on this thread what no worker takes
        }
    }
}

void ClipBuffers::Work() {
    for (size_t n = next_++; n < order_.size(); n = next_++) Make(jobs_[order_[n]]);
}

void ClipBuffers::Make(Rendered& job) {
    for (const std::unique_ptr<Ahead>& a : ahead_) {
        // The clip first: only its own job may read what another thread takes.
        if (a->job.clip != job.clip) continue;
        // Made ahead for what the clip was then: made afresh.
        if (a->job.generator != job.generator || a->job.variant != job.variant || a->job.length != job.length) break;
        // Not begun yet: made here, and no worker begins it now.
        int state = Ahead::Waiting;
        if (a->state.compare_exchange_strong(state, Ahead::Taken) || state == Ahead::Taken) break;
        {
            std::unique_lock<std::mutex> lock(aheadMutex_);
            aheadMade_.wait(lock, [&] { return a->state.load() != Ahead::Making; });
        }
        state = Ahead::Made;
        if (!a->state.compare_exchange_strong(state, Ahead::Taken)) break;
        job.samples = std::move(a->job.samples);
        job.channels = a->job.channels;
        job.ok = a->job.ok;
        job.problem = std::move(a->job.problem);
        return;
    }
    Synthesise(job);
}

void ClipBuffers::Anticipate(std::span<const AudioClip* const> clips) {
    toAnticipate_.assign(clips.begin(), clips.end());
    // A load's own clips are being made: they keep the cores, and their workers the list of
    // clips made ahead, until their buffers are made.
    if (jobs_.empty()) StartAhead();
}

void ClipBuffers::StartAhead() {
    StopAhead();
    for (const AudioClip* clip : toAnticipate_) {
        if (!clip) continue;
        auto made = entries_.find(clip);
        if (made != entries_.end() && Current(*clip, made->second)) continue;
        bool listed = false;
        for (const auto& a : ahead_) listed = listed || a->job.clip == clip;
        if (listed) continue;
        ahead_.push_back(std::make_unique<Ahead>());
        ahead_.back()->job = JobOf(*clip);
    }
    toAnticipate_.clear();
    std::stable_sort(ahead_.begin(), ahead_.end(),
                     [](const auto& a, const auto& b) { return a->job.length > b->job.length; });
    aheadNext_ = 0;
    // Half the cores: the frames shown meanwhile and a load's own clips keep the rest.
    const size_t workers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency() / 2), ahead_.size());
    for (size_t t = 0; t < workers; ++t) {
        try {
            aheadWorkers_.emplace_back([this] { WorkAhead(); });
        } catch (const std::system_error&) {
            break;  // what no worker makes is made when it is asked for
        }
    }
}

void ClipBuffers::WorkAhead() {
    // Below the threads that make what is needed now (this one thread only, on Linux).
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    for (size_t n = aheadNext_++; n < ahead_.size(); n = aheadNext_++) {
        Ahead& a = *ahead_[n];
        int state = Ahead::Waiting;
        if (!a.state.compare_exchange_strong(state, Ahead::Making)) continue;
        Synthesise(a.job);
        {
            std::lock_guard<std::mutex> lock(aheadMutex_);
            a.state = Ahead::Made;
        }
        aheadMade_.notify_all();
    }
}

void ClipBuffers::StopAhead() {
    aheadNext_ = ahead_.size();  // the workers finish the clip in hand and take no other
    for (std::thread& t : aheadWorkers_) t.join();
    aheadWorkers_.clear();
    ahead_.clear();
}

void ClipBuffers::StartWaitingAhead() {
    if (!toAnticipate_.empty() && !jobs_.empty()) Finish();
}

size_t ClipBuffers::AheadUnmade() const {
    const auto unmade = std::count_if(ahead_.begin(), ahead_.end(), [](const auto& a) {
        const int state = a->state.load();
        return state == Ahead::Waiting || state == Ahead::Making;
    });
    return toAnticipate_.size() + static_cast<size_t>(unmade);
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
        job.samples = {};
    }
    jobs_.clear();
    order_.clear();
    if (!toAnticipate_.empty()) StartAhead();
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
    std::vector<float> pcm;
    job.ok = ClipSynth::Render(request, pcm, job.channels, job.problem);
    if (!job.ok) return;
    job.samples.resize(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        job.samples[i] = static_cast<int16_t>(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767.0f));
    }
}

bool ClipBuffers::Upload(const AudioClip& clip, Entry& entry, Rendered& rendered) {
    if (!rendered.ok) {
        log_.Write(Log::Level::Error, "sound: clip \"" + clip.name + "\": " + rendered.problem + "; it plays silence");
        return false;
    }
    const std::vector<int16_t>& samples = rendered.samples;
    alGetError();
    alGenBuffers(1, &entry.buffer);
    if (alGetError() != AL_NO_ERROR) {
        entry.buffer = 0;
        log_.Write(Log::Level::Error, "sound: clip \"" + clip.name + "\": the audio device has no room for it");
        return false;
    }
    // A stereo bed plays as it is; only a mono clip can be placed in the world.
    alBufferData(entry.buffer, rendered.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), ClipSynth::kSampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &entry.buffer);
        entry.buffer = 0;
        log_.Write(Log::Level::Error, "sound: clip \"" + clip.name + "\": the audio device refused its samples");
        return false;
    }
    return true;
}

}  // namespace nw
