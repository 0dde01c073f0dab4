// Pink noise (equal energy per octave) from white, by a sum of three leaky integrators: the
// natural colour of wind and breath. Output stays roughly within -1..1.
#pragma once

namespace nw {

class PinkNoise {
public:
    float Process(float white) {
        b0_ = 0.99765f * b0_ + white * 0.0990460f;
        b1_ = 0.96300f * b1_ + white * 0.2965164f;
        b2_ = 0.57000f * b2_ + white * 1.0526913f;
        return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.22f;
    }

private:
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

}  // namespace nw
