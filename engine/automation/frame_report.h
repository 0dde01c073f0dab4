// What `nightwood --frame-report` prints at the end of a run: the median and 99th-percentile
// wall time of a frame, how many antagonists are alive and the process's peak memory, on one
// line that benchmark runs can compare.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

class FrameReport {
public:
    void Reserve(size_t frames) { costs_.reserve(frames); }
    void Add(double milliseconds) { costs_.push_back(milliseconds); }
    size_t Frames() const { return costs_.size(); }
    // The middle cost, the mean of the two middle ones for an even count; 0 without frames.
    double Median() const;
    // Nearest rank: the smallest cost that at least `percent` % of the frames do not exceed;
    // 0 without frames.
    double Percentile(double percent) const;
    // "forest: 3600 frames, median 1.92 ms, p99 3.40 ms, 98 antagonists alive, peak memory 212 MB"
    std::string Line(std::string_view scene, int antagonists, double peakMegabytes) const;

    // The most resident memory the process has held so far, in megabytes.
    static double PeakMemoryMegabytes();

private:
    const std::vector<double>& Sorted() const;
    std::vector<double> costs_;
    mutable std::vector<double> sorted_;
};

}  // namespace nw
