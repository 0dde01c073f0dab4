// Turns a clip's generator name, take and length into PCM: 48 kHz float, mono or stereo as the
// generator is registered, deterministic for a given clip, loops joined without a click, levels
// set per generator and kept below clipping.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/sound_generator.h"

namespace nw {

struct ClipRequest {
    std::string_view generator;
    int variant = 1;
    float seconds = 1;
    int sampleRate = 48000;
};

class ClipSynth {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr float kPeakCeiling = 0.89f;  // -1 dBFS
    static constexpr float kMaxSeconds = 600;

    // Fills `out` with round(seconds x rate) frames of the generator registered under the
    // request's name, `channels` (1 or 2) interleaved samples each. False with `error` (and `out`
    // empty) for a name nothing is registered under or a length outside 0..kMaxSeconds.
    static bool Render(const ClipRequest& request, std::vector<float>& out, int& channels, std::string& error);
    // How long the crossfade at a loop's seam is for a clip of `samples`.
    static size_t LoopFadeSamples(size_t samples, int sampleRate);
};

}  // namespace nw
