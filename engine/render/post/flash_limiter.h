// Decides, frame by frame, whether the glitch may flash a large part of the picture. Stricter
// than the usual photosensitivity limit of three flashes a second: a flash is granted only when
// no other was granted in the two seconds before it, so the glitch never strobes.
#pragma once

namespace nw {

class FlashLimiter {
public:
    static constexpr int kMaxFlashes = 1;
    static constexpr double kWindowSeconds = 2.0;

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
