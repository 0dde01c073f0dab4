// The main loop: paces frames and times each frame's parts.
//
// Headless runs step at the fixed frame step as fast as they can. Real-time runs wait until the
// target frame rate's period has passed since the last frame (no wait without a target, nor
// before the first frame), then run the frame with the real time that passed. Every frame's
// cost is measured in three parts, update (frame steps 1-8 and 10), drawing (step 9) and
// waiting, and handed to the observers.
#pragma once

#include <chrono>
#include <vector>

#include "engine/app/engine.h"

namespace nw {

struct FrameCost {
    double updateMilliseconds = 0;
    double drawMilliseconds = 0;
    double waitMilliseconds = 0;
    double WorkMilliseconds() const { return updateMilliseconds + drawMilliseconds; }
};

class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void OnFrame(const FrameCost& cost) = 0;
};

class MainLoop {
public:
    // `realTime`: pace by the clock and the target frame rate; otherwise the fixed step.
    MainLoop(Engine& engine, bool realTime);

    // Runs one frame in the loop's mode.
    void RunFrame();
    // Runs frames until the application quits or, with `frames` of 0 or more, that many ran.
    void Run(long frames);
    void AddObserver(FrameObserver& observer) { observers_.push_back(&observer); }
    const FrameCost& LastCost() const { return last_; }

private:
    using Clock = std::chrono::steady_clock;
    Engine& engine_;
    bool realTime_;
    Clock::time_point previous_;
    bool paced_ = false;  // a frame ran, so the next waits for the target's period
    FrameCost last_;
    std::vector<FrameObserver*> observers_;
};

}  // namespace nw
