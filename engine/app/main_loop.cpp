#include "engine/app/main_loop.h"

#include <thread>

namespace nw {

MainLoop::MainLoop(Engine& engine, bool realTime) : engine_(engine), realTime_(realTime), previous_(Clock::now()) {}

void MainLoop::RunFrame() {
    double waited = 0, presented = 0;
    if (!realTime_) {
        engine_.RunFrame();
    } else {
        Clock::time_point now = Clock::now();
        const int rate = engine_.App().targetFrameRate;
        // The first frame is not held back: no frame was shown before it to keep pace with.
        if (rate > 0 && paced_) {
            const auto period = std::chrono::duration<double>(1.0 / rate);
            if (now - previous_ < period) {
                // The last picture goes out before the sleep, not after it; showing it is the
                // last frame's drawing, so it counts as drawing, not as waiting.
                engine_.Present();
                const Clock::time_point shown = Clock::now();
                presented = std::chrono::duration<double, std::milli>(shown - now).count();
                now = shown;
            }
            if (now - previous_ < period) {
                std::this_thread::sleep_for(period - (now - previous_));
                const Clock::time_point woke = Clock::now();
                waited = std::chrono::duration<double, std::milli>(woke - now).count();
                now = woke;
            }
        }
        const double step = std::chrono::duration<double>(now - previous_).count();
        previous_ = now;
        paced_ = true;
        engine_.RunFrame(step);
    }
    const FrameTimes& t = engine_.LastFrameTimes();
    last_ = FrameCost{t.updateMilliseconds, t.drawMilliseconds + presented, waited};
    for (FrameObserver* o : observers_) o->OnFrame(last_);
}

void MainLoop::Run(long frames) {
    for (long n = 0; !engine_.QuitRequested() && (frames < 0 || n < frames); ++n) RunFrame();
}

}  // namespace nw
