#include "engine/automation/frame_report.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nw {

const std::vector<double>& FrameReport::Sorted() const {
    if (sorted_.size() != costs_.size()) {
        sorted_ = costs_;
        std::sort(sorted_.begin(), sorted_.end());
    }
    return sorted_;
}

double FrameReport::Median() const {
    const std::vector<double>& s = Sorted();
    if (s.empty()) return 0;
    const size_t mid = s.size() / 2;
    return s.size() % 2 ? s[mid] : (s[mid - 1] + s[mid]) / 2;
}

double FrameReport::Percentile(double percent) const {
    const std::vector<double>& s = Sorted();
    if (s.empty()) return 0;
    const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) * static_cast<double>(s.size()) / 100.0);
    const size_t index = rank < 1 ? 0 : std::min(s.size(), static_cast<size_t>(rank)) - 1;
    return s[index];
}

std::string FrameReport::Line(std::string_view scene, int antagonists, double peakMegabytes) const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%.*s: %zu frames, median %.2f ms, p99 %.2f ms, %d antagonist%s alive, peak memory %.0f MB",
                  static_cast<int>(scene.size()), scene.data(), Frames(), Median(), Percentile(99),
                  antagonists, antagonists == 1 ? "" : "s", peakMegabytes);
    return text;
}

double FrameReport::PeakMemoryMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kilobytes
}

}  // namespace nw
