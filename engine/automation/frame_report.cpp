/*
 * Collects frame costs into fixed-size histograms and turns them into one summary line. OnFrame
 * adds each frame to four series, and Line asks them for medians and a percentile. Buckets grow by
 * a constant ratio, so the relative error is the same for short and long frames.
 */
#include "engine/automation/frame_report.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nw {

namespace {

constexpr double kSmallest = 0.001;  // ms: below it, all costs share the first bucket
constexpr double kLargest = 1e6;     // ms
const double kStep = std::log1p(CostSeries::kRelativeError);
// ln(1e9) / ln(1.005) rounds up to 4156 steps; the two extra buckets take the costs below and
// above the range.
const size_t kBuckets = 2 + static_cast<size_t>(std::ceil(std::log(kLargest / kSmallest) / kStep));

size_t BucketOf(double ms) {
    if (!(ms >= kSmallest)) return 0;  // also NaN
    const double at = std::floor(std::log(ms / kSmallest) / kStep);
    // Capped while still a double, because converting a huge or infinite value to an integer is
    // undefined. A cost of 1 ms lands in bucket 1386.
    return std::min(kBuckets - 1, 1 + static_cast<size_t>(std::min(at, static_cast<double>(kBuckets))));
}

}  // namespace

void CostSeries::Add(double milliseconds) {
    if (counts_.empty()) {
        counts_.assign(kBuckets, 0);
        sums_.assign(kBuckets, 0);
    }
    const size_t b = BucketOf(milliseconds);
    ++counts_[b];
    sums_[b] += milliseconds;
    // The first cost sets both extremes, so their initial zeros never count as costs.
    smallest_ = count_ == 0 ? milliseconds : std::min(smallest_, milliseconds);
    largest_ = count_ == 0 ? milliseconds : std::max(largest_, milliseconds);
    ++count_;
}

double CostSeries::AtRank(uint64_t rank) const {
    if (rank <= 1) return smallest_;
    if (rank >= count_) return largest_;
    uint64_t below = 0;
    for (size_t b = 0; b < counts_.size(); ++b) {
        below += counts_[b];
        // The bucket where the running count first reaches the rank holds at least one cost, so
        // the division is never by zero.
        if (below >= rank) return std::clamp(sums_[b] / static_cast<double>(counts_[b]), smallest_, largest_);
    }
    return largest_;
}

double CostSeries::Median() const {
    if (count_ == 0) return 0;
    const uint64_t mid = count_ / 2;
    // Five costs use rank 3; four use the mean of ranks 2 and 3.
    return count_ % 2 ? AtRank(mid + 1) : (AtRank(mid) + AtRank(mid + 1)) / 2;
}

double CostSeries::Percentile(double percent) const {
    if (count_ == 0) return 0;
    // For 200 frames the 99th percentile is rank 198.
    const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) * static_cast<double>(count_) / 100.0);
    return AtRank(static_cast<uint64_t>(rank));
}

void FrameReport::OnFrame(const FrameCost& cost) {
    work_.Add(cost.WorkMilliseconds());
    update_.Add(cost.updateMilliseconds);
    drawing_.Add(cost.drawMilliseconds);
    waiting_.Add(cost.waitMilliseconds);
}

std::string FrameReport::Line(std::string_view scene, int counted, std::string_view noun, double peakMegabytes) const {
    char text[320];
    // The views need not end in a zero byte, so their lengths are passed along.
    std::snprintf(text, sizeof text,
                  "%.*s: %zu frames, median %.2f ms, p99 %.2f ms, update %.2f ms, drawing %.2f ms, waiting %.2f ms, "
                  "%d %.*s%s alive, peak memory %.0f MB",
                  static_cast<int>(scene.size()), scene.data(), Frames(), work_.Median(), work_.Percentile(99),
                  update_.Median(), drawing_.Median(), waiting_.Median(), counted, static_cast<int>(noun.size()),
                  noun.data(), counted == 1 ? "" : "s", peakMegabytes);
    return text;
}

double FrameReport::PeakMemoryMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kilobytes
}

}  // namespace nw
