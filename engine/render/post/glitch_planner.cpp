/*
 * Rolls one frame's glitch into a single plan that is reused between calls. Tears and seed are
 * drawn anew each time, while blocks and bands may persist from earlier frames. The returned
 * reference shows the next plan once Plan runs again.
 */
#include "engine/render/post/glitch_planner.h"

#include "platform/math.h"

namespace nw {

void GlitchPlanner::PlanBlocksAndBands(float intensity) {
    float area = 0;
    plan_.blockCount = 0;
    // At intensity 1 a draw of 0.5 gives 1 + int(1.995) = 2 blocks; at 0.25 or less it is one.
    const int blocks = 1 + static_cast<int>(random_.Uniform() * 3.99f * intensity);
    for (int i = 0; i < blocks && i < GlitchPlan::kMaxBlocks; ++i) {
        const float w = random_.Range(0.1f, 0.45f), h = random_.Range(0.02f, 0.12f);
        // Overlaps count twice, so the sum never understates the covered share.
        if (area + w * h > kMaxLocalArea) break;
        area += w * h;
        const float x = random_.Range(0, 1 - w), y = random_.Range(0, 1 - h);
        float* b = plan_.blocks[plan_.blockCount];
        b[0] = x, b[1] = y, b[2] = x + w, b[3] = y + h;
        // Scaled when planned: a kept block ignores later intensity changes.
        plan_.blockShift[plan_.blockCount] = random_.Range(-0.15f, 0.15f) * intensity;
        ++plan_.blockCount;
    }
    plan_.bandCount = 0;
    const int bands = static_cast<int>(random_.Uniform() * 3.99f * intensity);
    for (int i = 0; i < bands && i < GlitchPlan::kMaxBands; ++i) {
        const float h = random_.Range(0.005f, 0.04f);
        // A band spans the full width, so its height is its area, added to the blocks' total.
        if (area + h > kMaxLocalArea) break;
        area += h;
        const float y = random_.Range(0, 1 - h);
        float* b = plan_.bands[plan_.bandCount];
        b[0] = y, b[1] = y + h, b[2] = static_cast<float>(static_cast<int>(random_.Uniform() * 2.99f));
        b[3] = random_.Range(0.4f, 0.9f) * intensity;
        ++plan_.bandCount;
    }
}

const GlitchPlan& GlitchPlanner::Plan(float intensity, bool safeFlashes, double time) {
    intensity = Clamp01(intensity);
    plan_.seed = static_cast<uint32_t>(random_.Next());
    plan_.tearAmount = 0.03f * intensity;
    plan_.tearDensity = 0.05f + 0.2f * intensity * random_.Uniform();
    plan_.tearRows = random_.Range(1, 8);
    // A broken signal holds its shape for a few frames before it jumps.
    if (plan_.blockCount == 0 || random_.Chance(0.35f)) PlanBlocksAndBands(intensity);
    // The limiter is asked last, because a granted flash uses up its window.
    plan_.flash = random_.Chance(0.15f * intensity) && (!safeFlashes || limiter_.TryFlash(time));
    plan_.roll = plan_.flash ? random_.Range(0.04f, 0.25f) * intensity : 0.0f;
    return plan_;
}

}  // namespace nw
