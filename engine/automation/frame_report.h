// What `nightwood --frame-report` prints at the end of a run: the median and 99th-percentile
// cost of a frame's work, the median of each part (update, drawing, waiting for the frame rate),
// how many objects of the game's counted tag are alive and the process's peak memory, on one line
// that benchmark runs can compare.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/main_loop.h"

namespace nw {

// Costs in milliseconds, with their median and nearest-rank percentiles, in constant memory
// however long the run: a histogram of buckets 0.5% wide from 1 microsecond to 1000 seconds
// (costs beyond go to the end buckets), each keeping its count and the sum of its costs. A figure
// is the mean cost of the bucket that holds its rank, so it lies within 0.5% of the exact one,
// and is exact for the smallest and the largest cost and wherever a bucket's costs are equal.
class CostSeries {
public:
    static constexpr double kRelativeError = 0.005;

    void Add(double milliseconds);
    size_t Count() const { return static_cast<size_t>(count_); }
    // The middle cost, the mean of the two middle ones for an even count; 0 without costs.
    double Median() const;
    // Nearest rank: the smallest cost that at least `percent` % of the costs do not exceed;
    // 0 without costs.
    double Percentile(double percent) const;

private:
    double AtRank(uint64_t rank) const;  // 1 is the smallest cost
    std::vector<uint64_t> counts_;       // made at the first cost
    std::vector<double> sums_;
    uint64_t count_ = 0;
    double smallest_ = 0, largest_ = 0;
};

class FrameReport : public FrameObserver {
public:
    void OnFrame(const FrameCost& cost) override;
    size_t Frames() const { return work_.Count(); }
    // The frame's work: update and drawing, without the wait.
    const CostSeries& Work() const { return work_; }
    const CostSeries& Update() const { return update_; }
    const CostSeries& Drawing() const { return drawing_; }
    const CostSeries& Waiting() const { return waiting_; }
    // "bench-hunt: 3600 frames, median 1.92 ms, p99 3.40 ms, update 1.50 ms, drawing 0.42 ms,
    // waiting 0.00 ms, 98 antagonists alive, peak memory 212 MB" (medians for the parts; the
    // counted objects named by `noun`, made plural when not one).
    std::string Line(std::string_view scene, int counted, std::string_view noun, double peakMegabytes) const;

    // The most resident memory the process has held so far, in megabytes.
    static double PeakMemoryMegabytes();

private:
    CostSeries work_, update_, drawing_, waiting_;
};

}  // namespace nw
