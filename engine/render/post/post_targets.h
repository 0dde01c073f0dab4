// The two colour targets the passes ping-pong between, at the picture's size. They live across
// frames and are reallocated only when that size changes.
#pragma once

namespace nw {

class PostTargets {
public:
    PostTargets() = default;
    ~PostTargets();
    PostTargets(const PostTargets&) = delete;
    PostTargets& operator=(const PostTargets&) = delete;

    // Makes both targets `width` x `height`; false when the driver refuses the framebuffer.
    bool Ensure(int width, int height);
    unsigned Framebuffer(int i) const { return framebuffers_[i & 1]; }
    unsigned Texture(int i) const { return textures_[i & 1]; }
    // How often the targets were (re)allocated, for checking that frames reuse them.
    int Allocations() const { return allocations_; }

private:
    void Release();
    unsigned framebuffers_[2] = {};
    unsigned textures_[2] = {};
    int width_ = 0;
    int height_ = 0;
    int allocations_ = 0;
};

}  // namespace nw
