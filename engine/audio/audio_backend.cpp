#include "engine/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/al_coordinates.h"
#include "engine/audio/mixer_levels.h"
#include "platform/audio.h"

namespace nw {

namespace {

constexpr int kMixBlockFrames = 4096;
// A jump further than this in one frame is a teleport (a respawn, a scene start), not motion.
constexpr float kTeleportMetres = 10;
// Doppler is kept to plausible speeds: a fast frame-to-frame jitter must not howl.
constexpr float kMaxDopplerSpeed = 60;

// Velocity from the frame-to-frame motion, lightly smoothed so uneven frame times do not make
// a moving sound warble.
Vec3 TrackVelocity(Vec3 now, float dt, bool& placed, Vec3& last, Vec3& velocity) {
    if (placed && dt > 0) {
        Vec3 step = now - last;
        Vec3 raw = step.Length() > kTeleportMetres ? Vec3{} : step / dt;
        velocity = velocity + (raw - velocity) * 0.5f;
    } else {
        velocity = {};
    }
    last = now;
    placed = true;
    return velocity;
}

Vec3 LimitSpeed(Vec3 v) {
    float speed = v.Length();
    return speed > kMaxDopplerSpeed ? v * (kMaxDopplerSpeed / speed) : v;
}

}  // namespace

AudioBackend::AudioBackend(AudioLinks links, AudioBackendOptions options)
    : links_(links), options_(std::move(options)), buffers_(links.log), voices_(device_) {
    Open();
}

AudioBackend::~AudioBackend() { Shutdown(); }

void AudioBackend::Open() {
    bool loopback = options_.output == AudioBackendOptions::Output::Loopback;
    bool ok = loopback ? device_.OpenLoopback(options_.sampleRate, problem_)
                       : device_.OpenOutput(options_.deviceName, problem_);
    if (ok && loopback && !options_.capturePath.empty()) {
        ok = capture_.Open(options_.capturePath, options_.sampleRate, 2, problem_);
        if (!ok) device_.Close();
    }
    if (!ok) {
        links_.log.Write(Log::Level::Warning, "sound: " + problem_ + "; the game runs without sound");
        return;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(1.0f);
    alSpeedOfSound(343.3f);
    voices_.Create(options_.oneShotVoices);
    mirrors_.reserve(64);
    mixBlock_.assign(static_cast<size_t>(kMixBlockFrames) * 2, 0.0f);
}

void AudioBackend::Shutdown() {
    if (!device_.IsOpen()) return;
    device_.MakeCurrent();
    while (!mirrors_.empty()) Release(mirrors_.size() - 1);
    for (Spare& s : spares_) {
        alDeleteSources(1, &s.source);
        if (s.filter) device_.deleteFilters(1, &s.filter);
    }
    spares_.clear();
    voices_.Destroy();
    buffers_.Clear();
    device_.Close();
    capture_.Close();
}

// ---- the frame ----

void AudioBackend::Submit() {
    if (!device_.IsOpen()) return;
    device_.MakeCurrent();
    ++frame_;
    float dt = links_.clock.unscaledDeltaTime;
    PlaceListener(dt);
    for (Component* c : links_.world.ComponentsOfType(TypeIdOf<AudioSource>())) {
        Sync(*static_cast<AudioSource*>(c), dt);
    }
    ReleaseVanished();
    voices_.Follow([this](Handle owner) -> const VoiceParams* {
        const Mirror* m = FindMirror(owner);
        return m ? &m->params : nullptr;
    });
    if (device_.IsLoopback()) Mix();
    buffers_.StartWaitingAhead();
}

void AudioBackend::Anticipate(std::span<const AudioClip* const> clips) {
    if (!device_.IsOpen()) return;
    device_.MakeCurrent();
    buffers_.Anticipate(clips);
}

void AudioBackend::AfterSceneLoad() {
    if (!device_.IsOpen()) return;
    device_.MakeCurrent();
    std::vector<const AudioClip*> clips;
    for (Component* c : links_.world.ComponentsOfType(TypeIdOf<AudioSource>())) {
        if (const AudioClip* clip = static_cast<AudioSource*>(c)->clip) clips.push_back(clip);
    }
    buffers_.Prepare(clips);
}

void AudioBackend::PlaceListener(float dt) {
    Vec3 position;
    Vec3 forward = Vec3::Forward();
    Vec3 up = Vec3::Up();
    for (Component* c : links_.world.ComponentsOfType(TypeIdOf<AudioListener>())) {
        if (!c->IsActiveAndEnabled()) continue;
        const Transform& t = c->GetTransform();
        position = t.Position();
        forward = t.Forward();
        up = t.Up();
        break;
    }
    // The listener's own motion goes into each source's relative velocity (see Sync), so the
    // Doppler level of each source scales the whole shift.
    TrackVelocity(position, dt, listenerPlaced_, listenerLast_, listenerVelocity_);
    listenerPosition_ = position;
    listenerForward_ = forward;
    auto p = ToAl(position);
    auto f = ToAl(forward);
    auto u = ToAl(up);
    const float orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    const float still[3] = {0, 0, 0};
    alListenerfv(AL_POSITION, p.data());
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerfv(AL_VELOCITY, still);
    alListenerf(AL_GAIN, Clamp01(links_.mix.listenerVolume));
}

void AudioBackend::Sync(AudioSource& s, float dt) {
    Mirror* m = MirrorFor(s);
    if (!m) return;
    m->seenFrame = frame_;
    const bool live = s.IsActiveAndEnabled();

    MixerLevels mix = MixerLevels::Of(s.output);
    VoiceParams& p = m->params;
    if (static_cast<size_t>(s.group) >= static_cast<size_t>(kSoundGroups)) {
        // Only code can write such a value (scenes and scripts are refused by the field's codec).
        s.ReportAuthoringError("group", "names no sound group; heard as Effects");
    }
    // The listener's own gain is the master volume over all of this.
    p.gain = (s.mute ? 0.0f : Clamp01(s.volume)) * mix.gain * Clamp01(links_.mix.GroupVolume(s.group));
    p.gainHf = mix.gainHf;
    p.pitch = std::fabs(s.pitch);
    p.spatial = s.spatialBlend > 0;
    p.mono = links_.mix.mono;
    if (p.spatial) {
        Vec3 position = s.GetTransform().Position();
        Vec3 velocity = TrackVelocity(position, dt, m->placed, m->lastPosition, m->velocity);
        float doppler = std::max(0.0f, s.dopplerLevel);
        // Mono keeps each sound's distance (and so its loudness) but not its side: placed
        // straight ahead, stereo panning gives both channels the same signal.
        p.position = ToAl(links_.mix.mono ? MonoPlace(position) : position);
        p.velocity = ToAl(LimitSpeed((velocity - listenerVelocity_) * doppler));
        p.minDistance = s.minDistance;
        p.maxDistance = s.maxDistance;
    } else {
        m->placed = false;
    }

    const int plays = s.PlayCount();
    const bool restart = plays != m->seenPlays;
    m->seenPlays = plays;
    const int shots = s.OneShotCount();
    const int firstNewShot = m->seenOneShots + 1;
    m->seenOneShots = shots;

    const bool wanted = live && s.IsPlaying() && s.clip;
    bool play = false;
    if (wanted && (restart || !m->started || s.clip != m->boundClip)) play = Bind(*m, *s.clip);
    if (m->source) {
        p.ApplyTo(m->source, m->filter, 1.0f, device_);
        alSourcei(m->source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
        if (play) {
            alSourcePlay(m->source);
        } else if (wanted && s.loop && m->buffer) {
            // Looping was switched on after the sound had already run out.
            ALint state = AL_STOPPED;
            alGetSourcei(m->source, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED) alSourcePlay(m->source);
        } else if (!wanted && m->started) {
            alSourceStop(m->source);
            m->started = false;
        }
    }

    if (!live) return;
    for (int n = firstNewShot; n <= shots; ++n) {
        const AudioSource::OneShot* shot = s.RecentOneShot(n);
        if (!shot || !shot->clip) continue;
        if (ALuint buffer = buffers_.Get(*shot->clip)) voices_.Start(buffer, s.GetHandle(), shot->volumeScale, p);
    }
}

Vec3 AudioBackend::MonoPlace(Vec3 position) const {
    return listenerPosition_ + listenerForward_ * Vec3::Distance(position, listenerPosition_);
}

bool AudioBackend::Bind(Mirror& m, const AudioClip& clip) {
    m.boundClip = &clip;
    m.started = true;  // even when silent: a failed clip is not retried every frame
    ALuint buffer = buffers_.Get(clip);
    if (!Acquire(m)) return false;
    alSourceStop(m.source);
    alSourcei(m.source, AL_BUFFER, static_cast<ALint>(buffer));
    m.buffer = buffer;
    return buffer != 0;
}

bool AudioBackend::Acquire(Mirror& m) {
    if (m.source) return true;
    if (!spares_.empty()) {
        m.source = spares_.back().source;
        m.filter = spares_.back().filter;
        spares_.pop_back();
        return true;
    }
    alGetError();
    alGenSources(1, &m.source);
    if (alGetError() != AL_NO_ERROR) {
        m.source = 0;
        if (!warnedNoVoices_) {
            warnedNoVoices_ = true;
            links_.log.Write(Log::Level::Warning,
                                   "sound: the audio device has no more voices; further sources are silent");
        }
        return false;
    }
    if (device_.HasEfx()) {
        device_.genFilters(1, &m.filter);
        if (alGetError() == AL_NO_ERROR) {
            device_.filteri(m.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        } else {
            m.filter = 0;
        }
    }
    return true;
}

// ---- mirrors ----

AudioBackend::Mirror* AudioBackend::MirrorFor(const AudioSource& s) {
    Handle h = s.GetHandle();
    if (!h) return nullptr;
    if (h.index >= mirrorAt_.size()) mirrorAt_.resize(h.index + 1, -1);
    int32_t at = mirrorAt_[h.index];
    if (at >= 0) {
        if (mirrors_[static_cast<size_t>(at)].owner == h) return &mirrors_[static_cast<size_t>(at)];
        // The slot was reused by a new source: the old one's sound ends here.
        Release(static_cast<size_t>(at));
    }
    // The OpenAL source itself is only taken once the source first plays (Acquire): scenes full
    // of sources that wait on inactive objects cost no voices.
    Mirror m;
    m.owner = h;
    mirrorAt_[h.index] = static_cast<int32_t>(mirrors_.size());
    mirrors_.push_back(m);
    return &mirrors_.back();
}

const AudioBackend::Mirror* AudioBackend::FindMirror(Handle h) const {
    if (h.index >= mirrorAt_.size()) return nullptr;
    int32_t at = mirrorAt_[h.index];
    if (at < 0 || mirrors_[static_cast<size_t>(at)].owner != h) return nullptr;
    return &mirrors_[static_cast<size_t>(at)];
}

void AudioBackend::Release(size_t index) {
    Mirror& m = mirrors_[index];
    if (m.source) {
        alSourceStop(m.source);
        alSourcei(m.source, AL_BUFFER, 0);
        m.buffer = 0;
        spares_.push_back(Spare{m.source, m.filter});
    }
    mirrorAt_[m.owner.index] = -1;
    if (index + 1 != mirrors_.size()) {
        mirrors_[index] = mirrors_.back();
        mirrorAt_[mirrors_[index].owner.index] = static_cast<int32_t>(index);
    }
    mirrors_.pop_back();
}

void AudioBackend::ReleaseVanished() {
    for (size_t i = mirrors_.size(); i-- > 0;) {
        if (mirrors_[i].seenFrame != frame_) Release(i);
    }
}

// ---- loopback mixing ----

void AudioBackend::Mix() {
    // Renders up to the engine's real time: exactly the frame step's worth each frame (800
    // frames at 1/60 s and 48 kHz), with no drift however long the run.
    double now = links_.clock.realtime;
    if (!mixStarted_) {
        mixStarted_ = true;
        mixStart_ = now - links_.clock.unscaledDeltaTime;
    }
    auto target = static_cast<int64_t>(std::llround((now - mixStart_) * device_.SampleRate()));
    while (mixedFrames_ < target) {
        int frames = static_cast<int>(std::min<int64_t>(target - mixedFrames_, kMixBlockFrames));
        device_.Render(mixBlock_.data(), frames);
        std::span<const float> block(mixBlock_.data(), static_cast<size_t>(frames) * 2);
        if (capture_.IsOpen()) capture_.Write(block);
        if (options_.onMix) options_.onMix(block);
        mixedFrames_ += frames;
    }
}

}  // namespace nw
