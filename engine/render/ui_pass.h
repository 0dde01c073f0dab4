// The interface pass of the drawing backend: the toolkit's draw list (engine/ui/ui_draw_list.h)
// drawn into the window after the image effects, at the window's own resolution, blended over
// the picture. It keeps the textures it draws with: the sprite sheet, the glyph atlas pages
// (uploaded again when a page's version rises) and raw images (the same, and dropped once no
// image shows them).
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/ui/ui_draw_list.h"

namespace nw {

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Needs a current OpenGL 3.3 core context; false with `problem` set.
    bool Init(std::string& problem);
    // Draws `list` into framebuffer 0 of `width` x `height` pixels and returns the draw calls.
    // Leaves blending and scissor off and no program, vertex array or texture bound.
    int Draw(const UiDrawList& list, int width, int height);
    // Textures uploaded so far (a change of a page or a raw image uploads again).
    int Uploads() const { return uploads_; }

private:
    struct Uploaded {
        GLuint texture = 0;
        uint64_t version = 0;
        bool valid = false;
    };
    struct RawEntry {
        std::shared_ptr<const PixelBuffer> source;  // held, so its address means the same image
        Uploaded gl;
        bool used = false;
    };
    GLuint TextureFor(const UiDrawList& list, const UiBatch& b);
    void Upload(Uploaded& u, int width, int height, const uint8_t* pixels, bool coverage, uint64_t version);
    void FillVertices(const UiDrawList& list);

    GlProgram program_;
    GLint uViewport_ = -1, uMode_ = -1, uTexture_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, quadsIndexed_ = 0;
    Uploaded white_, sprites_;
    std::vector<Uploaded> glyphs_;
    std::vector<RawEntry> raw_;
    std::vector<float> vertices_;
    std::vector<uint32_t> indices_;
    int uploads_ = 0;
};

}  // namespace nw
