// A seeded SplitMix64 random stream of its own, for the parts that must not draw from the game's
// seeded Random: the synthesiser (a clip sounds the same on every run) and the image effects (a
// frame drawn or skipped must not change the game).
#pragma once

#include <cstdint>

namespace nw {

class SplitMixRandom {
public:
    explicit SplitMixRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= x < 1
    float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    // -1 <= x < 1: white noise.
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    // 0 .. n-1
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint64_t>(n)) : 0; }
    bool Chance(float p) { return Uniform() < p; }
    // A child source for one layer of a sound, so adding a layer does not shift the others.
    SplitMixRandom Fork() { return SplitMixRandom(Next()); }

private:
    uint64_t state_;
};

}  // namespace nw
