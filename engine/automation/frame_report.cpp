#include "engine/automation/frame_report.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nw {

const std::vector<double>& CostSeries::Sorted() const {
    if (sorted_.size() != costs_.size()) {
        sorted_ = costs_;
        std::sort(sorted_.begin(), sorted_.end());
    }
    return sorted_;
}

double CostSeries::Median() const {
    const std::vector<double>& s = Sorted();
    if (s.empty()) return 0;
    const size_t mid = s.size() / 2;
    return s.size() % 2 ? s[mid] : (s[mid - 1] + s[mid]) / 2;
}

double CostSeries::Percentile(double percent) const {
    const std::vector<double>& s = Sorted();
    if (s.empty()) return 0;
    const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) * static_cast<double>(s.size()) / 100.0);
    const size_t index = rank < 1 ? 0 : std::min(s.size(), static_cast<size_t>(rank)) - 1;
    return s[index];
}

void FrameReport::Reserve(size_t frames) {
    for (CostSeries* s : {&work_, &update_, &drawing_, &waiting_}) s->Reserve(frames);
}

void FrameReport::OnFrame(const FrameCost& cost) {
    work_.Add(cost.WorkMilliseconds());
    update_.Add(cost.updateMilliseconds);
    drawing_.Add(cost.drawMilliseconds);
    waiting_.Add(cost.waitMilliseconds);
}

std::string FrameReport::Line(std::string_view scene, int counted, std::string_view noun, double peakMegabytes) const {
    char text[320];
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
