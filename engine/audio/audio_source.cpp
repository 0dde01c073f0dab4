// AudioSource (platform/audio.h) as state: what the game asks of a source, kept for the sound
// backend and advanced the same way in headless runs.
#include <cmath>

#include "engine/audio/audio_playback.h"
#include "engine/audio/captioned_sound_log.h"
#include "engine/core/world.h"
#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

void AudioSource::SetVolume(float v) { volume = Clamp01(v); }

void AudioSource::Play() {
    playing_ = true;
    playhead_ = 0;
    // Counted even when the source was already playing, so a restart can be told from a sound that
    // simply went on.
    ++plays_;
    if (clip) RecordCaptionedSound(*this, *clip, 1);
}

void AudioSource::Stop() {
    playing_ = false;
    playhead_ = 0;
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c) return;
    ++oneShots_;
    lastOneShot_ = c;
    // The count has already gone up, so the first one-shot is number 1; each overwrites the one
    // kRecentOneShots before it.
    recentOneShots_[static_cast<size_t>(oneShots_ % kRecentOneShots)] = OneShot{c, volumeScale < 0 ? 0 : volumeScale};
    RecordCaptionedSound(*this, *c, volumeScale);
}

const AudioSource::OneShot* AudioSource::RecentOneShot(int n) const {
    // With 10 started and a ring of 4, numbers 7 to 10 are found, while 6 was overwritten by 10.
    if (n <= 0 || n > oneShots_ || n <= oneShots_ - kRecentOneShots) return nullptr;
    return &recentOneShots_[static_cast<size_t>(n % kRecentOneShots)];
}

void AudioSource::AdvancePlayback(float seconds) {
    if (!playing_ || loop || !clip) return;
    // A negative pitch also runs the playhead forward: a 3-second clip at pitch 2 or -2 ends after
    // 1.5 seconds, and at pitch 0 it never ends.
    playhead_ += seconds * std::fabs(pitch);
    if (playhead_ >= clip->length) Stop();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// The playhead is lost, so enabling again starts from the beginning, and only with playOnAwake.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    NW_FIELD(t, clip);
    NW_FIELD(t, output);
    NW_FIELD(t, group);
    NW_FIELD(t, playOnAwake);
    NW_FIELD(t, loop);
    NW_FIELD(t, mute);
    NW_FIELD(t, volume);
    NW_FIELD(t, pitch);
    NW_FIELD(t, spatialBlend);
    NW_FIELD(t, dopplerLevel);
    NW_FIELD(t, minDistance);
    NW_FIELD(t, maxDistance);
    NW_FIELD(t, caption);
    NW_METHOD(t, Play);
    NW_METHOD(t, Stop);
}

void AdvanceAudioPlayback(World& world, float seconds) {
    for (Component* c : world.ComponentsOfType(TypeIdOf<AudioSource>())) {
        if (c->IsActiveAndEnabled()) static_cast<AudioSource*>(c)->AdvancePlayback(seconds);
    }
}

}  // namespace nw
