// A sawtooth without the aliasing whistle of a naive one: the jump is rounded off over a sample
// (polynomial band-limited step). Strings and voices start from it.
#pragma once

namespace nw {

class SawOscillator {
public:
    void Start(float phase) { phase_ = phase; }
    float Next(float freq, float sampleRate) {
        float dt = freq / sampleRate;
        phase_ += dt;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        float s = 2.0f * phase_ - 1.0f;
        if (phase_ < dt) {
            float t = phase_ / dt;
            s -= t + t - t * t - 1.0f;
        } else if (phase_ > 1.0f - dt) {
            float t = (phase_ - 1.0f) / dt;
            s -= t * t + t + t + 1.0f;
        }
        return s;
    }

private:
    float phase_ = 0;
};

}  // namespace nw
