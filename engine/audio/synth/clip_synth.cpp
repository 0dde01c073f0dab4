#include "engine/audio/synth/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/synth/one_pole.h"
#include "platform/math.h"

namespace nw {

namespace {

uint64_t SeedOf(std::string_view generator, int variant) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : generator) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h ^ (static_cast<uint64_t>(static_cast<uint32_t>(variant)) * 0x9E3779B97F4A7C15ull);
}

// Removes any DC the layers left, so a loop's seam and a one-shot's end sit at zero.
void RemoveDc(std::span<float> pcm, float sampleRate) {
    OnePole dc(12.0f, sampleRate);
    for (float& s : pcm) s = dc.Highpass(s);
}

// Folds the rendered overrun back over the start with an equal-power crossfade: the loop's last
// sample is followed by what the sound really did next, so the seam is as smooth as any other
// sample step.
void JoinLoop(std::span<float> pcm, size_t clipSamples, size_t fade) {
    for (size_t i = 0; i < fade; ++i) {
        float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        float in = std::sin(0.5f * kPi * x);
        float out = std::cos(0.5f * kPi * x);
        pcm[i] = pcm[i] * in + pcm[clipSamples + i] * out;
    }
}

// Short ramps at both ends of a one-shot: a sound cut to a clip length still ends at silence.
void FadeEnds(std::span<float> pcm, float sampleRate) {
    size_t in = std::min(pcm.size() / 4, static_cast<size_t>(0.001f * sampleRate));
    size_t out = std::min(pcm.size() / 4, static_cast<size_t>(0.012f * sampleRate));
    for (size_t i = 0; i < in; ++i) pcm[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) pcm[pcm.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// One gain for all channels, so a stereo bed keeps its balance.
void SetLevel(std::vector<float>& pcm, const SoundGenerator& g) {
    double sum = 0;
    float peak = 0;
    for (float s : pcm) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    if (peak <= 0 || pcm.empty()) return;
    float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(pcm.size())));
    float gain = g.loops ? g.level / rms : g.level / peak;
    gain = std::min(gain, ClipSynth::kPeakCeiling / peak);
    for (float& s : pcm) s *= gain;
}

}  // namespace

size_t ClipSynth::LoopFadeSamples(size_t samples, int sampleRate) {
    return std::min(samples / 4, static_cast<size_t>(0.5 * sampleRate));
}

bool ClipSynth::Render(const ClipRequest& request, std::vector<float>& out, int& channels, std::string& error) {
    out.clear();
    channels = 1;
    const SoundGenerator* g = SoundGenerators().Find(request.generator);
    if (!g) {
        error = "no sound generator is called \"" + std::string(request.generator) + "\"";
        return false;
    }
    if (!g->render) {
        error = "the sound generator \"" + std::string(request.generator) + "\" has no render function";
        return false;
    }
    if (!(request.seconds > 0) || request.seconds > kMaxSeconds || request.sampleRate < 8000) {
        error = "a clip length must be above 0 and at most " + std::to_string(static_cast<int>(kMaxSeconds)) +
                " seconds";
        return false;
    }
    auto samples = static_cast<size_t>(std::lround(static_cast<double>(request.seconds) * request.sampleRate));
    if (samples == 0) samples = 1;
    size_t fade = g->loops ? LoopFadeSamples(samples, request.sampleRate) : 0;
    channels = std::clamp(g->channels, 1, 2);

    GeneratorInput in;
    in.seed = SeedOf(request.generator, request.variant);
    in.variant = request.variant;
    in.sampleRate = static_cast<float>(request.sampleRate);
    in.clipSamples = samples;
    in.channels = channels;
    // Rendered one channel after the other, then interleaved frame by frame for the device.
    const size_t rendered = samples + fade;
    std::vector<float> planar(rendered * static_cast<size_t>(channels), 0.0f);
    g->render(in, planar);

    for (int c = 0; c < channels; ++c) {
        std::span<float> channel(planar.data() + static_cast<size_t>(c) * rendered, rendered);
        RemoveDc(channel, in.sampleRate);
        if (g->loops) {
            JoinLoop(channel, samples, fade);
        } else {
            FadeEnds(channel.first(samples), in.sampleRate);
        }
    }
    out.resize(samples * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples; ++i) {
        for (int c = 0; c < channels; ++c) {
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = planar[static_cast<size_t>(c) * rendered + i];
        }
    }
    SetLevel(out, *g);
    return true;
}

}  // namespace nw
