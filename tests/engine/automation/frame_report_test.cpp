// The frame report's figures: the median and nearest-rank percentiles of the frame costs, within
// the histogram's error whatever order they came in and however many were added since the last
// question, and the one line it prints with the medians of each part of the frame.
#include <algorithm>
#include <array>
#include <cmath>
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
        // Figures come from the histogram, within its error; the ends are exact.
        const double e = CostSeries::kRelativeError;
        EXPECT_NEAR(r.Median(), c.median, c.median * e);
        EXPECT_NEAR(r.Percentile(99), c.p99, c.p99 * e);
        EXPECT_NEAR(r.Percentile(50), c.p50, c.p50 * e);
        EXPECT_DOUBLE_EQ(r.Percentile(100), c.p100);
        EXPECT_DOUBLE_EQ(r.Percentile(0), c.p0);
    }
}

// A long run keeps no list of costs: the figures of a skewed mix of costs, from 10 microseconds
// to 200 ms, stay within the histogram's error of the exact ones, and costs of 0 stay 0.
TEST(FrameReportFigures, ALongRunsFiguresStayWithinTheHistogramsError) {
    std::mt19937 rng(7);
    std::lognormal_distribution<double> usual(0.5, 0.6);
    std::uniform_real_distribution<double> spike(20, 200);
    std::vector<double> exact;
    CostSeries r, zeros;
    for (int i = 0; i < 300000; ++i) {
        const double cost = i % 97 == 0 ? spike(rng) : i % 89 == 0 ? 0.01 : usual(rng);
        exact.push_back(cost);
        r.Add(cost);
        zeros.Add(0);
    }
    std::sort(exact.begin(), exact.end());
    for (double percent : {1.0, 10.0, 50.0, 90.0, 99.0, 99.9}) {
        SCOPED_TRACE(percent);
        const size_t rank = static_cast<size_t>(std::ceil(percent * static_cast<double>(exact.size()) / 100.0));
        const double want = exact[rank - 1];
        EXPECT_NEAR(r.Percentile(percent), want, want * CostSeries::kRelativeError);
    }
    const double middle = (exact[exact.size() / 2 - 1] + exact[exact.size() / 2]) / 2;
    EXPECT_NEAR(r.Median(), middle, middle * CostSeries::kRelativeError);
    EXPECT_EQ(zeros.Median(), 0);
    EXPECT_EQ(zeros.Percentile(99), 0);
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
