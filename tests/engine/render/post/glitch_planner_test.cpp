// The glitch's per-frame plan: blocks and colour bands stay small, and the whole-picture flash
// obeys the flash limit exactly when safe flashes are asked for; only a flash slips the picture.
#include "engine/render/post/glitch_planner.h"

#include <gtest/gtest.h>

#include <vector>

namespace nw::test {
namespace {

// A block adds width times height from its two corners, while a band adds only its extent, so it
// counts as spanning the full width. Overlaps are counted twice, which makes the sum an upper
// bound on the covered area.
float LocalArea(const GlitchPlan& p) {
    float area = 0;
    for (int i = 0; i < p.blockCount; ++i) {
        area += (p.blocks[i][2] - p.blocks[i][0]) * (p.blocks[i][3] - p.blocks[i][1]);
    }
    for (int i = 0; i < p.bandCount; ++i) area += p.bands[i][1] - p.bands[i][0];
    return area;
}

// Takes each flash as the start of a window that includes exactly 2.0 s later: times 0, 2.0 and
// 2.5 give 2. The times must ascend, because the inner loop stops at the first one outside.
int MostFlashesInTwoSeconds(const std::vector<double>& at) {
    int most = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        int n = 0;
        for (size_t j = i; j < at.size() && at[j] - at[i] <= 2.0; ++j) ++n;
        most = std::max(most, n);
    }
    return most;
}

TEST(GlitchPlanning, LocalDamageStaysSmallAndFlashesFollowTheSafetySwitch) {
    for (bool safe : {true, false}) {
        SCOPED_TRACE(safe ? "safe flashes" : "free flashes");
        GlitchPlanner planner;
        std::vector<double> flashes;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            const double t = frame / 60.0;
            const GlitchPlan& p = planner.Plan(1, safe, t);
            ASSERT_LE(LocalArea(p), GlitchPlanner::kMaxLocalArea + 1e-5f);
            ASSERT_LE(p.blockCount, GlitchPlan::kMaxBlocks);
            ASSERT_LE(p.bandCount, GlitchPlan::kMaxBands);
            ASSERT_EQ(p.roll > 0, p.flash) << "the picture slips only with a flash";
            if (p.flash) flashes.push_back(t);
        }
        if (safe) {
            EXPECT_EQ(MostFlashesInTwoSeconds(flashes), 1);
            // The run lasts 60 s, so flashes more than two seconds apart number at most 30; over
            // 25 means little waiting.
            EXPECT_GT(flashes.size(), 25u) << "it still flashes, at the allowed pace";
        } else {
            EXPECT_GT(MostFlashesInTwoSeconds(flashes), 1);
        }
    }
}

// Safe flashes are off, so the limiter cannot be what holds the flashes back.
TEST(GlitchPlanning, ZeroIntensityNeverFlashes) {
    GlitchPlanner planner;
    for (int frame = 0; frame < 600; ++frame) ASSERT_FALSE(planner.Plan(0, false, frame / 60.0).flash);
}

}  // namespace
}  // namespace nw::test
