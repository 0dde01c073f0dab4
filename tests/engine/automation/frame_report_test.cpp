// The frame report's figures: the median and nearest-rank percentiles of the frame costs,
// whatever order they came in and however many were added since the last question, and the
// one line it prints with the medians of each part of the frame.
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/automation/frame_report.h"

namespace nw::test {
namespace {

// 1..n in a shuffled order.
CostSeries Shuffled(int n) {
    std::vector<double> costs(static_cast<size_t>(n));
    std::iota(costs.begin(), costs.end(), 1.0);
    std::mt19937 rng(42);
    std::shuffle(costs.begin(), costs.end(), rng);
    CostSeries r;
    for (double c : costs) r.Add(c);
    return r;
}

TEST(FrameReportFigures, MedianAndPercentilesOfShuffledCosts) {
    struct Case {
        int frames;
        double median, p99, p50, p100, p0;
    };
    const std::array<Case, 5> cases{{
        {1, 1, 1, 1, 1, 1},
        {2, 1.5, 2, 1, 2, 1},
        {5, 3, 5, 3, 5, 1},
        {100, 50.5, 99, 50, 100, 1},
        {3600, 1800.5, 3564, 1800, 3600, 1},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        CostSeries r = Shuffled(c.frames);
        EXPECT_EQ(r.Count(), static_cast<size_t>(c.frames));
        EXPECT_DOUBLE_EQ(r.Median(), c.median);
        EXPECT_DOUBLE_EQ(r.Percentile(99), c.p99);
        EXPECT_DOUBLE_EQ(r.Percentile(50), c.p50);
        EXPECT_DOUBLE_EQ(r.Percentile(100), c.p100);
        EXPECT_DOUBLE_EQ(r.Percentile(0), c.p0);
    }
}

TEST(FrameReportFigures, NoFramesGiveZeroesAndPercentsOutsideTheRangeAreClamped) {
    CostSeries empty;
    EXPECT_EQ(empty.Median(), 0);
    EXPECT_EQ(empty.Percentile(99), 0);
    CostSeries r = Shuffled(10);
    EXPECT_DOUBLE_EQ(r.Percentile(250), 10);
    EXPECT_DOUBLE_EQ(r.Percentile(-5), 1);
}

TEST(FrameReportFigures, CostsAddedAfterAQuestionCountInTheNextAnswer) {
    CostSeries r;
    r.Add(5);
    r.Add(1);
    r.Add(3);
    EXPECT_DOUBLE_EQ(r.Median(), 3);
    r.Add(100);
    r.Add(200);
    EXPECT_DOUBLE_EQ(r.Median(), 5);
    EXPECT_DOUBLE_EQ(r.Percentile(99), 200);
}

TEST(FrameReportFigures, TheLineNamesTheSceneFramesFiguresPartsCountedObjectsAndMemory) {
    FrameReport r;
    // Work is update plus drawing (1, 2, 3, 4 ms); the wait for the frame rate stays out of it.
    for (double c : {1.0, 2.0, 3.0, 4.0}) r.OnFrame(FrameCost{0.75 * c, 0.25 * c, 10 * c});
    EXPECT_EQ(r.Line("bench-hunt", 98, "antagonist", 211.6),
              "bench-hunt: 4 frames, median 2.50 ms, p99 4.00 ms, update 1.88 ms, drawing 0.62 ms, waiting 25.00 ms, "
              "98 antagonists alive, peak memory 212 MB");
    EXPECT_EQ(r.Line("menu", 1, "antagonist", 20),
              "menu: 4 frames, median 2.50 ms, p99 4.00 ms, update 1.88 ms, drawing 0.62 ms, waiting 25.00 ms, "
              "1 antagonist alive, peak memory 20 MB");
    EXPECT_GT(FrameReport::PeakMemoryMegabytes(), 1.0);
}

}  // namespace
}  // namespace nw::test
