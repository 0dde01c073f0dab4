// --start-report: at the end of each scene's first frame, one line with how long that took from
// the moment its load began, and for the first scene also from the moment the process started
// (as the kernel recorded it, so the program's own loading and linking count too).
#pragma once

#include <cstdio>

#include "engine/app/main_loop.h"

namespace nw {

class StartReport : public FrameObserver {
public:
    StartReport(const Engine& engine, std::FILE* out) : engine_(engine), out_(out) {}
    void OnFrame(const FrameCost& cost) override;

    // Milliseconds since this process was started; negative when the system does not say.
    static double MillisecondsSinceProcessStart();

private:
    const Engine& engine_;
    std::FILE* out_;
    bool first_ = true;
};

}  // namespace nw
