// Rain on the lens: drops gather while it plays and run off the picture soon after it stops.
#include "engine/render/post/lens_rain_drops.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nw::test {
namespace {

constexpr float kStep = 1 / 60.0f;

TEST(LensRainRunOff, DropsGatherWhilePlayingAndAllRunOffWithinTwoSecondsOfStop) {
    LensRainDrops rain;
    rain.Step(false, kStep);
    EXPECT_EQ(rain.Count(), 0) << "nothing before it plays";
    int most = 0;
    // Twenty simulated seconds, long enough for the count to settle before it is compared with
    // half the maximum.
    for (int i = 0; i < 60 * 20; ++i) {
        rain.Step(true, kStep);
        most = std::max(most, rain.Count());
        for (const RainDrop& d : rain.Drops()) {
            ASSERT_GE(d.x, 0.0f);
            ASSERT_LE(d.x, 1.0f);
            ASSERT_GT(d.radius, 0.0f);
        }
    }
    EXPECT_GT(rain.Count(), LensRainDrops::kMaxDrops / 2) << "a steady rain keeps the lens wet";
    EXPECT_LE(most, LensRainDrops::kMaxDrops);

    rain.Step(false, kStep);
    const int left = rain.Count();
    EXPECT_GT(left, 0) << "stopping lets the drops run, it does not wipe them";
    // Starts at 1 because the step that stopped the rain has already run.
    int frames = 1;
    // The cap of 600 frames ends the loop if a drop never leaves, so the test fails instead of
    // hanging.
    while (rain.Count() > 0 && frames < 60 * 10) {
        rain.Step(false, kStep);
        ++frames;
    }
    EXPECT_EQ(rain.Count(), 0);
    EXPECT_LE(frames, 2 * 60) << "simulated frames until the last drop left";
    EXPECT_GT(frames, 10) << "the drops run off, they do not drop out at once";
}

TEST(LensRainRunOff, PlayingAgainAfterStopBringsNewDrops) {
    LensRainDrops rain;
    for (int i = 0; i < 60; ++i) rain.Step(true, kStep);
    // Three seconds without rain, one more than the run-off limit checked above, so the lens must
    // be empty before play resumes. Any drop counted at the end is therefore new.
    for (int i = 0; i < 180; ++i) rain.Step(false, kStep);
    ASSERT_EQ(rain.Count(), 0);
    for (int i = 0; i < 30; ++i) rain.Step(true, kStep);
    EXPECT_GT(rain.Count(), 0);
}

}  // namespace
}  // namespace nw::test
