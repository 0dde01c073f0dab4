// The offscreen framebuffers: the scene at the render size (colour and depth textures, which the
// image effects read), and the flashlight's shadow map.
#pragma once

#include <epoxy/gl.h>

namespace nw {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    // (Re)creates the textures when the size changed; false if the framebuffer is incomplete.
    bool Resize(int width, int height);
    GLuint Framebuffer() const { return fbo_; }
    GLuint Color() const { return color_; }
    GLuint Depth() const { return depth_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    // Square depth map of `size` texels; `soft` compares with linear filtering (smoothed edges).
    bool Resize(int size, bool soft);
    GLuint Framebuffer() const { return fbo_; }
    GLuint Texture() const { return depth_; }
    int Size() const { return size_; }

private:
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
    bool soft_ = false;
};

}  // namespace nw
