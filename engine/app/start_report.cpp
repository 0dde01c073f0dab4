/*
 * Turns frame notifications into one flushed line per scene load, timed from the engine's record
 * of when the load began; the first line also gives the process's age, from the kernel's start
 * tick and the boot clock.
 */
#include "engine/app/start_report.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace nw {

double StartReport::MillisecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start in clock ticks since boot; the command name in
    // field 2 may hold spaces, so fields are counted from its closing parenthesis.
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name may itself hold a closing parenthesis, so the last one is sought.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int n = 3; n <= 22 && fields >> field; ++n) {
        if (n < 22) continue;
        const long ticks = sysconf(_SC_CLK_TCK);
        timespec now{};
        if (ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
        // At 100 ticks a second, a field of 12345 is 123450 ms; a clock at 125.5 s then gives 2050
        // ms.
        const double started = std::stod(field) * 1000.0 / static_cast<double>(ticks);
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 - started;
    }
    return -1;
}

void StartReport::OnFrame(const FrameCost&) {
    if (engine_.FramesSinceSceneLoad() != 1) return;
    const double sinceLoad =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - engine_.SceneLoadBegan()).count();
    std::fprintf(out_, "start: %s: first frame %.0f ms after its load began", engine_.SceneName().c_str(), sinceLoad);
    if (first_) {
        const double sinceProcess = MillisecondsSinceProcessStart();
        if (sinceProcess >= 0) std::fprintf(out_, ", %.0f ms after the process started", sinceProcess);
    }
    std::fprintf(out_, "\n");
    std::fflush(out_);
    // Cleared even when the process's age was unknown, so a later scene never prints it.
    first_ = false;
}

}  // namespace nw
