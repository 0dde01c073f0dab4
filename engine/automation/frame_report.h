// What `nightwood --frame-report` prints at the end of a run: the median and 99th-percentile
// cost of a frame's work, the median of each part (update, drawing, waiting for the frame rate),
// how many objects of the game's counted tag are alive and the process's peak memory, on one line
// that benchmark runs can compare.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/main_loop.h"

namespace nw {

// Costs in milliseconds, with their median and nearest-rank percentiles.
class CostSeries {
public:
    void Reserve(size_t n) { costs_.reserve(n); }
    void Add(double milliseconds) { costs_.push_back(milliseconds); }
    size_t Count() const { return costs_.size(); }
    // The middle cost, the mean of the two middle ones for an even count; 0 without costs.
    double Median() const;
    // Nearest rank: the smallest cost that at least `percent` % of the costs do not exceed;
    // 0 without costs.
    double Percentile(double percent) const;

private:
    const std::vector<double>& Sorted() const;
    std::vector<double> costs_;
    mutable std::vector<double> sorted_;
};

class FrameReport : public FrameObserver {
public:
    void Reserve(size_t frames);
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
