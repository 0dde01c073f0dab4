// Decides, frame by frame, whether the glitch may flash the whole picture. The usual
// photosensitivity guidance allows no more than three large-area flashes in any one second, so a
// flash is granted only while fewer than three were granted in the second before it.
#pragma once

namespace nw {

class FlashLimiter {
public:
    static constexpr int kMaxFlashes = 3;
    static constexpr double kWindowSeconds = 1.0;

    // Whether a flash may happen at `time` (seconds of real time); a granted flash is counted.
    // A clock that goes backwards (a restarted timer) forgets the earlier flashes.
    bool TryFlash(double time);
    void Reset();

private:
    double granted_[kMaxFlashes] = {};  // ring of the last granted flash times
    int count_ = 0;
    int oldest_ = 0;
    double last_ = 0;
};

}  // namespace nw
