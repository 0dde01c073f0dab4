// The night bed, in stereo: a calm air in the trees on both sides, crickets each in its own place
// around the listener chirping and falling silent in their own moods, and a far trill. The calls
// that carry (owls, branches, crows) are not in it: they are placed in the world as emitters.
#include <algorithm>
#include <vector>

#include "engine/audio/synth/stereo_pan.h"
#include "engine/core/split_mix_random.h"
#include "game/sounds/forest_calls.h"
#include "game/sounds/sound_renderers.h"
#include "game/sounds/wind_generator.h"

namespace nw {

void RenderNight(const GeneratorInput& in, std::span<float> out) {
    const float sr = in.sampleRate;
    std::span<float> left = ChannelOf(in, out, 0);
    std::span<float> right = ChannelOf(in, out, 1);
    SplitMixRandom rng(in.seed);

    GeneratorInput air = in;
    air.seed = rng.Next();
    AddStereoWind(air, WindShape{0.5f, 0.55f, 0.4f}, left, right);

    // Each insect is rendered alone, then set at its place: spread round the listener, none
    // quite in the middle, so the two sides never carry the same chirp at the same moment.
    std::vector<float> layer(left.size());
    SplitMixRandom insects = rng.Fork();
    const int crickets = 4 + in.variant % 2;
    for (int c = 0; c < crickets; ++c) {
        SplitMixRandom one = insects.Fork();
        std::fill(layer.begin(), layer.end(), 0.0f);
        AddCricket(one, sr, layer);
        float side = (c % 2 == 0 ? -1.0f : 1.0f) * one.Range(0.25f, 0.95f);
        MixPanned(layer, side, 1.0f, sr, left, right);
    }
    SplitMixRandom trill = insects.Fork();
    std::fill(layer.begin(), layer.end(), 0.0f);
    AddTrill(trill, sr, layer);
    MixPanned(layer, trill.Range(-0.7f, 0.7f), 1.0f, sr, left, right);
}

}  // namespace nw
