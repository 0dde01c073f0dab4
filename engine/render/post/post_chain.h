// The camera's image effects as post-process passes over the drawn scene. The scene arrives at
// the render size (the window's size times the render scale); the chain applies the effects that
// are enabled on the camera's object, in the order chromatic aberration, sun shafts, lens rain,
// noise and grain, glitch, and writes the result scaled to the target's size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math.h"

namespace nw {

class GameObject;

struct PostFrame {
    unsigned sceneFramebuffer = 0;  // GL framebuffer holding the two textures below
    unsigned sceneColor = 0;        // GL texture: the drawn scene, render size
    unsigned sceneDepth = 0;        // GL depth texture of the same size
    int sceneWidth = 0;
    int sceneHeight = 0;
    unsigned targetFramebuffer = 0;  // 0: the window
    int targetWidth = 0;
    int targetHeight = 0;
    float viewProjection[16] = {};   // column-major, of the camera that drew the scene
    Vec3 cameraPosition;
    float nearPlane = 0.1f;
    float farPlane = 100;
    double realTime = 0;  // seconds, runs on while paused
    float deltaTime = 0;  // this frame's real step
    uint64_t frame = 0;
};

class PostChain {
public:
    PostChain();
    ~PostChain();
    PostChain(const PostChain&) = delete;
    PostChain& operator=(const PostChain&) = delete;

    // Compiles the passes; needs a current OpenGL 3.3 core context. False with `problem` set when
    // the context cannot run them.
    bool Init(std::string& problem);
    // Applies the effects enabled on `cameraObject` and writes the picture into the target.
    // Leaves depth test, stencil, blending, culling and scissor off, and no program, vertex
    // array, sampler, texture (units 0 and 1) or framebuffer bound. Empty sizes draw nothing.
    void Run(const GameObject& cameraObject, const PostFrame& frame);
    // How many full-screen passes the last Run drew (the final scaling pass included).
    int PassesLastFrame() const { return passes_; }
    // How often the intermediate targets were allocated: once, and again on each size change.
    int TargetAllocations() const;
    // Drops of lens rain on the picture after the last Run.
    int RainDrops() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int passes_ = 0;
};

}  // namespace nw
