// The image effects' own random stream. The game's Random is seeded for repeatable runs, so the
// drawing side must never draw from it: a frame drawn or skipped would change the game.
#pragma once

#include <cstdint>

namespace nw {

class PostRandom {
public:
    explicit PostRandom(uint64_t seed = 0x9e3779b97f4a7c15ull) : state_(seed) {}
    void Seed(uint64_t seed) { state_ = seed; }
    // splitmix64: tiny, fast, and good enough for picking positions and odds.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // A float in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    bool Chance(float p) { return Unit() < p; }

private:
    uint64_t state_;
};

}  // namespace nw
