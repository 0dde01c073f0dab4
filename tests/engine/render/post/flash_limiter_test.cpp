// The glitch's flash limiter: never more than three granted flashes in any one-second window,
// yet it keeps granting flashes as the seconds pass.
#include "engine/render/post/flash_limiter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/split_mix_random.h"

namespace nw::test {
namespace {

TEST(FlashLimit, NeverMoreThanThreeInAnySecondOfALongRandomRun) {
    SplitMixRandom random(42);
    FlashLimiter limiter;
    std::vector<double> granted;
    double t = 0;
    while (t < 600) {
        // Uneven frame steps from 240 down to 20 frames a second; most frames ask for a flash.
        t += random.Range(1 / 240.0f, 1 / 20.0f);
        if (random.Chance(0.7f) && limiter.TryFlash(t)) granted.push_back(t);
    }
    for (size_t i = 0; i + 3 < granted.size(); ++i) {
        ASSERT_GT(granted[i + 3] - granted[i], FlashLimiter::kWindowSeconds) << "four flashes from " << granted[i];
    }
    // Asked nearly every frame, it grants close to the three a second it may.
    EXPECT_GT(static_cast<double>(granted.size()), 2.5 * 600);
}

TEST(FlashLimit, ExactlyOneSecondAfterTheThirdLastIsStillTooSoon) {
    FlashLimiter limiter;
    for (double t : {10.0, 10.25, 10.5}) EXPECT_TRUE(limiter.TryFlash(t));
    EXPECT_FALSE(limiter.TryFlash(10.9));
    EXPECT_FALSE(limiter.TryFlash(11.0));
    EXPECT_TRUE(limiter.TryFlash(11.01));
    EXPECT_FALSE(limiter.TryFlash(11.2)) << "10.25 and 10.5 are still within the second";
}

TEST(FlashLimit, AClockThatStartsAgainForgetsOldFlashes) {
    FlashLimiter limiter;
    for (double t : {50.0, 50.1, 50.2}) EXPECT_TRUE(limiter.TryFlash(t));
    EXPECT_TRUE(limiter.TryFlash(0.1));
    EXPECT_TRUE(limiter.TryFlash(0.2));
    EXPECT_TRUE(limiter.TryFlash(0.3));
    EXPECT_FALSE(limiter.TryFlash(0.4));
}

}  // namespace
}  // namespace nw::test
