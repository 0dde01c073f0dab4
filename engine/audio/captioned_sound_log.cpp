/*
 * Filters the sounds that sources start and keeps the audible, captioned ones in a fixed ring
 * under rising serial numbers. RecordCaptionedSound does the filtering and writes to the log in
 * the current MixState; CaptionedSounds reads from that same log. With no current MixState,
 * nothing is recorded and readers get 0 or null.
 */
#include "engine/audio/captioned_sound_log.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mix_state.h"
#include "engine/core/current.h"

namespace nw {

namespace {
constexpr size_t kKept = static_cast<size_t>(CaptionedSounds::kKept);
// Below this a sound is not heard (-60 dB): a source faded out gets no caption.
constexpr float kSilent = 0.001f;
// A source slowed to a near stop would last for ever; this is as slow as a caption counts.
constexpr float kSlowest = 0.05f;
}  // namespace

void CaptionedSoundLog::Record(std::string_view caption, Handle source, Vec3 position, bool placed, float length) {
    // Serials start at 1, which leaves 0 to mean that nothing was recorded yet.
    CaptionedSound& s = recent_[static_cast<size_t>(++newest_ % kKept)];
    s.serial = newest_;
    s.source = source;
    s.position = position;
    s.placed = placed;
    s.length = length;
    // A longer caption is cut. The slot may still hold the tail of an older name, so nameLength
    // alone marks the end.
    s.nameLength = static_cast<uint8_t>(std::min(caption.size(), CaptionedSound::kNameCapacity));
    std::copy_n(caption.data(), s.nameLength, s.name.data());
}

const CaptionedSound* CaptionedSoundLog::Find(uint64_t serial) const {
    // Serials above newest_ are ruled out first, since the unsigned subtraction would wrap for
    // them.
    if (serial == 0 || serial > newest_ || newest_ - serial >= kKept) return nullptr;
    return &recent_[static_cast<size_t>(serial % kKept)];
}

void RecordCaptionedSound(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    if (source.caption.empty() || !source.IsActiveAndEnabled() || source.mute || source.volume * volumeScale < kSilent) return;
    MixState* mix = Current<MixState>::Get();
    if (!mix) return;
    const float pitch = std::fabs(source.pitch);
    // A 3-second clip lasts 1.5 seconds at pitch 2; at pitch 0 it counts as 60 seconds instead of
    // dividing by zero.
    const float length = pitch > kSlowest ? clip.length / pitch : clip.length / kSlowest;
    mix->captioned.Record(source.caption, source.GetHandle(), source.GetTransform().Position(),
                          source.spatialBlend > 0, std::max(0.0f, length));
}

uint64_t CaptionedSounds::Newest() {
    const MixState* mix = Current<MixState>::Get();
    return mix ? mix->captioned.Newest() : 0;
}

const CaptionedSound* CaptionedSounds::Find(uint64_t serial) {
    const MixState* mix = Current<MixState>::Get();
    return mix ? mix->captioned.Find(serial) : nullptr;
}

}  // namespace nw
