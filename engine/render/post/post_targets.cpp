/*
 * Allocates the textures that passes draw into and later read, each behind a framebuffer of its
 * own. A request for the size already held returns at once; another size frees the old objects
 * before making new ones. If the driver refuses, everything just made is freed and the size stays
 * zero, so the next request tries again. A rebuild ends with framebuffer 0 and no texture bound,
 * so a caller must bind its target afterwards.
 */
#include "engine/render/post/post_targets.h"

#include <epoxy/gl.h>

namespace nw {

PostTargets::~PostTargets() {
    Release();
    ReleaseHalf();
}

void PostTargets::ReleaseHalf() {
    if (halfFramebuffer_ != 0) glDeleteFramebuffers(1, &halfFramebuffer_);
    if (halfTexture_ != 0) glDeleteTextures(1, &halfTexture_);
    halfFramebuffer_ = halfTexture_ = 0;
    halfWidth_ = halfHeight_ = 0;
    halfFor_[0] = halfFor_[1] = 0;
}

bool PostTargets::EnsureHalf(int width, int height) {
    if (halfFramebuffer_ != 0 && width == halfFor_[0] && height == halfFor_[1]) return true;
    ReleaseHalf();
    // Rounding up keeps a one-pixel side at one pixel instead of zero; 1279 x 719 gives 640 x 360.
    const int w = (width + 1) / 2, h = (height + 1) / 2;
    glGenTextures(1, &halfTexture_);
    glGenFramebuffers(1, &halfFramebuffer_);
    glBindTexture(GL_TEXTURE_2D, halfTexture_);
    // Half floats: the light may pass 1 and its faint tail must not band.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R16F, w, h, 0, GL_RED, GL_FLOAT, nullptr);
    // Level 0 is the only one allocated; without this limit a mipmapping filter would find the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, halfFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, halfTexture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++allocations_;
    if (!complete) {
        ReleaseHalf();
        return false;
    }
    halfWidth_ = w;
    halfHeight_ = h;
    // The full size is remembered because the half size cannot tell it: widths 1279 and 1280 both
    // give 640.
    halfFor_[0] = width;
    halfFor_[1] = height;
    return true;
}

void PostTargets::Release() {
    if (framebuffers_[0] != 0) glDeleteFramebuffers(2, framebuffers_);
    if (textures_[0] != 0) glDeleteTextures(2, textures_);
    framebuffers_[0] = framebuffers_[1] = 0;
    textures_[0] = textures_[1] = 0;
    width_ = height_ = 0;
}

bool PostTargets::Ensure(int width, int height) {
    if (width == width_ && height == height_ && framebuffers_[0] != 0) return true;
    Release();
    glGenTextures(2, textures_);
    glGenFramebuffers(2, framebuffers_);
    bool complete = true;
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i], 0);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Counted before the check, so a refused attempt counts as well.
    ++allocations_;
    if (!complete) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

}  // namespace nw
