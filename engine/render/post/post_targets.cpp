#include "engine/render/post/post_targets.h"

#include <epoxy/gl.h>

namespace nw {

PostTargets::~PostTargets() { Release(); }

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
