// A small mono room (four damped combs into two all-passes): gives stings, screams and far calls a
// space to ring in. Returns only the wet signal.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace nw {

class Reverb {
public:
    // `size` 0..1 sets the decay, `damping` 0..1 how fast the highs die in the tail.
    Reverb(float sampleRate, float size, float damping);
    float Process(float x);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    std::array<Comb, 4> combs_;
    std::array<AllPass, 2> allPasses_;
    float feedback_;
    float damping_;
};

}  // namespace nw
