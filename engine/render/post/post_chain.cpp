// Until the effect passes exist: the scene is copied to the target, scaled.
#include "engine/render/post/post_chain.h"

#include <epoxy/gl.h>

namespace nw {

struct PostChain::Impl {};

PostChain::PostChain() : impl_(std::make_unique<Impl>()) {}
PostChain::~PostChain() = default;

bool PostChain::Init(std::string& /*problem*/) { return true; }

void PostChain::Run(const GameObject& /*cameraObject*/, const PostFrame& f) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, f.sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, f.targetFramebuffer);
    glBlitFramebuffer(0, 0, f.sceneWidth, f.sceneHeight, 0, 0, f.targetWidth, f.targetHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    passes_ = 1;
}

}  // namespace nw
