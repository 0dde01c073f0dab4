// The captioned sounds started so far (CaptionedSounds in platform/audio.h): a ring of the last
// kKept, written when a source with a caption starts a sound and read by the HUD's captions.
// A ring with serials rather than a list cleared each frame, so a reader sees every sound once
// whichever step of the frame played it and whichever step reads.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/audio.h"

namespace nw {

class CaptionedSoundLog {
public:
    void Record(std::string_view caption, Handle source, Vec3 position, bool placed, float length);
    uint64_t Newest() const { return newest_; }
    const CaptionedSound* Find(uint64_t serial) const;

private:
    std::array<CaptionedSound, CaptionedSounds::kKept> recent_{};
    uint64_t newest_ = 0;
};

// Notes the sound of `clip` a source starts at `volumeScale` when the source has a caption and
// the sound can be heard.
void RecordCaptionedSound(const AudioSource& source, const AudioClip& clip, float volumeScale);

}  // namespace nw
