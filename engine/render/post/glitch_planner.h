// What the glitch pass draws in one frame, chosen on the CPU: torn scan lines, displaced blocks,
// colour bands and, now and then, a flash of the whole picture. With safe flashes (the default)
// the flash limiter must grant it and the pass draws it as a grey blink while the picture slips
// vertically; without them it inverts the picture. Blocks and bands are kept small so that, flash
// aside, no frame changes the brightness of a large part of the picture.
#pragma once

#include <cstdint>

#include "engine/render/post/flash_limiter.h"
#include "engine/core/split_mix_random.h"

namespace nw {

struct GlitchPlan {
    static constexpr int kMaxBlocks = 4;
    static constexpr int kMaxBands = 3;
    float tearAmount = 0;   // largest horizontal shift of a torn line, picture widths
    float tearDensity = 0;  // share of line groups that tear
    float tearRows = 4;     // height of a line group, pixels of the picture
    uint32_t seed = 0;      // varies the torn lines per frame
    int blockCount = 0;
    float blocks[kMaxBlocks][4] = {};  // x0, y0, x1, y1 in picture coordinates
    float blockShift[kMaxBlocks] = {};  // picture widths
    int bandCount = 0;
    float bands[kMaxBands][4] = {};  // y0, y1, colour variant 0..2, strength 0..1
    bool flash = false;              // the whole picture flashes in this frame
    float roll = 0;                  // with a flash: how far the picture slips up, picture heights
};

class GlitchPlanner {
public:
    // Blocks and bands together never cover more than this share of the picture.
    static constexpr float kMaxLocalArea = 0.2f;

    // The plan for the frame at `time` (seconds of real time); `intensity` 0..1.
    const GlitchPlan& Plan(float intensity, bool safeFlashes, double time);

private:
    void PlanBlocksAndBands(float intensity);
    GlitchPlan plan_;
    FlashLimiter limiter_;
    SplitMixRandom random_{0x611c4ull};
};

}  // namespace nw
