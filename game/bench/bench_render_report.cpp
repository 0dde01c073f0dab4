/*
 * Times frames by the steady clock and prints one summary line when enough are gathered. Start
 * clears the samples and sets the first time stamp; each Update measures the gap since the
 * previous one, and Line turns the samples into text without touching the component.
 */
#include "game/bench/bench_render_report.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "platform/application.h"
#include "platform/rendering.h"

namespace nw {

void BenchRenderReport::Start() {
    frames_.clear();
    frames_.reserve(static_cast<size_t>(std::max(0, measuredFrames)));
    last_ = std::chrono::steady_clock::now();
    seen_ = 0;
    reported = false;
}

void BenchRenderReport::Update() {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    // The time stamp has already moved on, so the first kept sample spans one frame and not the
    // whole warm-up. With warmupFrames at 60, updates 1 to 60 are dropped and the 61st is kept.
    if (reported || ++seen_ <= warmupFrames) return;
    frames_.push_back(ms);
    if (static_cast<int>(frames_.size()) < measuredFrames) return;
    reported = true;
    std::printf("%s\n", Line(Application::ActiveSceneName(), frames_, Screen::Width(), Screen::Height(),
                             RenderStats::DrawCalls())
                            .c_str());
    std::fflush(stdout);
}

// The times come by value because the median needs them sorted, and the caller's order stays as it
// was.
std::string BenchRenderReport::Line(const std::string& scene, std::vector<double> frameMs, int width, int height,
                                    int drawCalls) {
    double median = 0, fps = 0;
    if (!frameMs.empty()) {
        const double total = std::accumulate(frameMs.begin(), frameMs.end(), 0.0);
        // Frames over total time, not the average of each frame's rate: 10 ms and 30 ms give 2000
        // / 40 = 50 fps, not 66.7.
        fps = total > 0 ? 1000.0 * static_cast<double>(frameMs.size()) / total : 0;
        std::sort(frameMs.begin(), frameMs.end());
        const size_t n = frameMs.size();
        median = n % 2 ? frameMs[n / 2] : 0.5 * (frameMs[n / 2 - 1] + frameMs[n / 2]);
    }
    char text[256];
    std::snprintf(text, sizeof text, "%s: %zu frames at %dx%d, median %.2f ms, mean %.1f fps, %d draw calls",
                  scene.c_str(), frameMs.size(), width, height, median, fps, drawCalls);
    return text;
}

void BenchRenderReport::Reflect(TypeBuilder<BenchRenderReport>& t) {
    // The measured frames are kept until the report: a bounded count keeps that bounded.
    NW_FIELD(t, warmupFrames, Range(0, 1000000));
    NW_FIELD(t, measuredFrames, Range(0, 100000));
    NW_FIELD(t, reported, FieldAccess::Runtime);
}

}  // namespace nw
