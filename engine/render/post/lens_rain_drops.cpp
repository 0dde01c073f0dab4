#include "engine/render/post/lens_rain_drops.h"

#include <algorithm>

namespace nw {

void LensRainDrops::Spawn() {
    if (count_ >= kMaxDrops) return;
    RainDrop& d = drops_[static_cast<size_t>(count_++)];
    d.x = random_.Uniform();
    d.y = random_.Range(0.15f, 1.05f);
    d.radius = random_.Range(0.012f, 0.035f);
    d.speed = 0;
    // Big drops give way sooner; small ones may cling for a while.
    d.hold = random_.Range(0.2f, 2.5f) * (0.035f / (d.radius + 0.02f));
}

void LensRainDrops::Step(bool playing, float dt) {
    dt = dt > 0 ? std::min(dt, 0.1f) : 0.0f;  // also turns a NaN step into none
    if (playing) {
        spawnDebt_ += dt * kSpawnPerSecond;
        while (spawnDebt_ >= 1) {
            spawnDebt_ -= 1;
            Spawn();
        }
    } else {
        spawnDebt_ = 0;
    }
    for (int i = 0; i < count_;) {
        RainDrop& d = drops_[static_cast<size_t>(i)];
        if (!playing) {
            d.hold = 0;
            d.speed = std::max(d.speed, kRunOffSpeed) + kRunOffAcceleration * dt;
        } else if (d.hold > 0) {
            d.hold -= dt;
        } else {
            // Heavier drops run faster; the cap keeps them readable as drops.
            d.speed = std::min(d.speed + 0.8f * dt, 4.0f * d.radius + 0.15f);
        }
        d.y -= d.speed * dt;
        // A drop is drawn stretched up to three radii above its centre while it runs.
        if (d.y + 3 * d.radius < 0) {
            d = drops_[static_cast<size_t>(--count_)];
            continue;
        }
        ++i;
    }
}

}  // namespace nw
