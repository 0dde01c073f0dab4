// The drops of rain on the lens, simulated on the CPU and handed to the rain pass as a short
// uniform array. Positions are in picture coordinates (0..1, y up); radii are fractions of the
// picture's height so drops stay round on any aspect.
#pragma once

#include <array>
#include <span>

#include "engine/core/split_mix_random.h"

namespace nw {

struct RainDrop {
    float x = 0, y = 0;
    float radius = 0;
    float speed = 0;  // picture heights per second, downwards
    float hold = 0;   // seconds the drop still clings before it starts to run
};

class LensRainDrops {
public:
    static constexpr int kMaxDrops = 40;
    static constexpr float kSpawnPerSecond = 14;
    // Once stopped, every drop runs at least this fast and speeds up, so the last ones leave the
    // picture a second or so after the rain stopped.
    static constexpr float kRunOffSpeed = 0.6f;
    static constexpr float kRunOffAcceleration = 1.5f;

    // Advances by `dt` seconds: new drops while `playing`, all drops run down and leave.
    void Step(bool playing, float dt);
    void Clear() { count_ = 0; }
    std::span<const RainDrop> Drops() const { return {drops_.data(), static_cast<size_t>(count_)}; }
    int Count() const { return count_; }

private:
    void Spawn();
    std::array<RainDrop, kMaxDrops> drops_{};
    int count_ = 0;
    float spawnDebt_ = 0;
    SplitMixRandom random_{0x5eedull};
};

}  // namespace nw
