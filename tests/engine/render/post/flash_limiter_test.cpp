// The glitch's flash limiter: never two granted flashes within two seconds, yet it keeps
// granting one as soon as two seconds have passed.
#include "engine/render/post/flash_limiter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/split_mix_random.h"

namespace nw::test {
namespace {

TEST(FlashLimit, NeverTwoInAnyTwoSecondsOfALongRandomRun) {
    SplitMixRandom random(42);
    FlashLimiter limiter;
    std::vector<double> granted;
    double t = 0;
    while (t < 600) {
        // Uneven frame steps from 240 down to 20 frames a second; most frames ask for a flash.
        t += random.Range(1 / 240.0f, 1 / 20.0f);
        if (random.Chance(0.7f) && limiter.TryFlash(t)) granted.push_back(t);
    }
    for (size_t i = 0; i + 1 < granted.size(); ++i) {
        ASSERT_GT(granted[i + 1] - granted[i], FlashLimiter::kWindowSeconds) << "two flashes from " << granted[i];
    }
    // Asked nearly every frame, it grants close to the one per two seconds it may.
    EXPECT_GT(static_cast<double>(granted.size()), 0.9 * 600 / FlashLimiter::kWindowSeconds);
}

TEST(FlashLimit, ExactlyTwoSecondsAfterTheLastIsStillTooSoon) {
    FlashLimiter limiter;
    EXPECT_TRUE(limiter.TryFlash(10.0));
    for (double t : {10.02, 11.0, 11.99, 12.0}) EXPECT_FALSE(limiter.TryFlash(t)) << t;
    EXPECT_TRUE(limiter.TryFlash(12.01));
    EXPECT_FALSE(limiter.TryFlash(13.5)) << "12.01 is the last one now";
}

TEST(FlashLimit, AClockThatStartsAgainForgetsOldFlashes) {
    FlashLimiter limiter;
    EXPECT_TRUE(limiter.TryFlash(50.0));
    EXPECT_TRUE(limiter.TryFlash(0.1));
    EXPECT_FALSE(limiter.TryFlash(0.2));
    EXPECT_TRUE(limiter.TryFlash(2.2));
}

}  // namespace
}  // namespace nw::test
