// A generator a test registers under a name of its own: a plain 440 Hz tone that notes what it
// was asked to render, so a test can tell the registered entry is the one that played.
#pragma once

#include <cmath>
#include <span>

#include "engine/audio/synth/sound_generator.h"
#include "platform/math.h"

namespace nw::test {

struct TestToneCall {
    GeneratorInput in;
    size_t rendered = 0;  // samples asked for, a loop's overrun included
    int calls = 0;
};
inline TestToneCall lastTestTone;

inline void RenderTestTone(const GeneratorInput& in, std::span<float> out) {
    lastTestTone.in = in;
    lastTestTone.rendered = out.size();
    ++lastTestTone.calls;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] += 0.3f * std::sin(2.0f * kPi * 440.0f * static_cast<float>(i) / in.sampleRate);
    }
}

// The same tone in the left channel of a stereo clip only, the right left silent: shows that the
// channels reach the clip in their places.
inline void RenderTestToneLeft(const GeneratorInput& in, std::span<float> out) {
    RenderTestTone(in, ChannelOf(in, out, 0));
    lastTestTone.rendered = out.size();
}

}  // namespace nw::test
