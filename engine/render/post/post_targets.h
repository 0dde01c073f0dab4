// The two colour targets the passes ping-pong between, at the picture's size, and one of half
// that size for what a pass works out at reduced size (the sun shafts' light). They live across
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
    // Makes the half-size target, (width + 1) / 2 x (height + 1) / 2, a single channel of light.
    bool EnsureHalf(int width, int height);
    unsigned HalfFramebuffer() const { return halfFramebuffer_; }
    unsigned HalfTexture() const { return halfTexture_; }
    int HalfWidth() const { return halfWidth_; }
    int HalfHeight() const { return halfHeight_; }
    // How often the targets were (re)allocated, for checking that frames reuse them (the half
    // target counts too).
    int Allocations() const { return allocations_; }

private:
    void Release();
    void ReleaseHalf();
    unsigned framebuffers_[2] = {};
    unsigned textures_[2] = {};
    int width_ = 0;
    int height_ = 0;
    int allocations_ = 0;
    unsigned halfFramebuffer_ = 0;
    unsigned halfTexture_ = 0;
    int halfWidth_ = 0;
    int halfHeight_ = 0;
    int halfFor_[2] = {};  // the picture size the half target was made for
};

}  // namespace nw
