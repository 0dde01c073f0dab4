#include "engine/render/post/flash_limiter.h"

namespace nw {

bool FlashLimiter::TryFlash(double time) {
    if (count_ > 0 && time < last_) Reset();
    last_ = time;
    if (count_ < kMaxFlashes) {
        granted_[(oldest_ + count_) % kMaxFlashes] = time;
        ++count_;
        return true;
    }
    // Strictly more than the window after the oldest flash kept: a closed window that holds this
    // flash cannot also hold all of the kept ones.
    if (time - granted_[oldest_] <= kWindowSeconds) return false;
    granted_[oldest_] = time;
    oldest_ = (oldest_ + 1) % kMaxFlashes;
    return true;
}

void FlashLimiter::Reset() {
    count_ = 0;
    oldest_ = 0;
    last_ = 0;
}

}  // namespace nw
