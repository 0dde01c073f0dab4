/*
 * Draws a list of coloured quads over the window, batch by batch, from one vertex buffer refilled
 * at each Draw. Draw binds the vertex array, lets FillVertices load the quads, then sets a batch's
 * scissor box, shader mode and the texture that TextureFor finds. TextureFor uploads only when its
 * copy is missing or its version differs from the source's, so unchanged images cost no transfer.
 * Init must have succeeded first, with the OpenGL context current from then until the destructor
 * has run.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cmath>

namespace nw {

namespace {

// Pixels map to clip space by the viewport size: in a window 800 wide, x = 200 becomes 200 / 800 *
// 2 - 1 = -0.5.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;  // window pixels from the bottom-left
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 tint;
uniform vec2 viewport;
out vec2 uv;
out vec4 colour;
void main() {
    uv = texel;
    colour = tint;
    gl_Position = vec4(position / viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// mode 0: the colour alone; 1: an RGBA texture times the colour; 2: glyph coverage as alpha.
const char* const kFragment = R"(#version 330 core
uniform sampler2D tex;
uniform int mode;
in vec2 uv;
in vec4 colour;
out vec4 color;
void main() {
    if (mode == 0) color = colour;
    else if (mode == 1) color = texture(tex, uv) * colour;
    else color = vec4(colour.rgb, colour.a * texture(tex, uv).r);
}
)";

// Two for position, two for texel, four for tint. The attribute offsets in Init and the write
// order in FillVertices must both follow this layout.
constexpr int kFloatsPerVertex = 8;

}  // namespace

UiPass::~UiPass() {
    auto drop = [](Uploaded& u) {
        if (u.texture) glDeleteTextures(1, &u.texture);
    };
    drop(white_);
    drop(sprites_);
    for (Uploaded& g : glyphs_) drop(g);
    for (RawEntry& r : raw_) drop(r.gl);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiPass::Init(std::string& problem) {
    if (!program_.Build("interface", kVertex, kFragment, problem)) return false;
    uViewport_ = program_.Uniform("viewport");
    uMode_ = program_.Uniform("mode");
    uTexture_ = program_.Uniform("tex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    // The index buffer binding is stored in the bound vertex array, so this must come before vao_
    // is unbound; FillVertices and Draw rely on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    Upload(white_, 1, 1, white, false, 1);
    // The white texel just made is not counted as an upload.
    uploads_ = 0;
    return true;
}

void UiPass::Upload(Uploaded& u, int width, int height, const uint8_t* pixels, bool coverage, uint64_t version) {
    const bool fresh = !u.texture;
    if (fresh) glGenTextures(1, &u.texture);
    glBindTexture(GL_TEXTURE_2D, u.texture);
    // Coverage rows are one byte a texel and tightly packed. With the default alignment of 4, a
    // page 5 wide would be read at 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, width, height, 0, coverage ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    // These settings stay with the texture object, so once is enough. The default minifying filter
    // wants mipmaps, and without them the texture would be incomplete.
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    u.version = version;
    u.valid = true;
    ++uploads_;
}

GLuint UiPass::TextureFor(const UiDrawList& list, const UiBatch& b) {
    switch (b.kind) {
    case UiTextureKind::White:
        return white_.texture;
    case UiTextureKind::Sprites: {
        const PixelBuffer* s = list.sprites;
        // Falling back to white keeps the batch drawable: its mode still follows its kind, so the
        // quads show their plain tint.
        if (!s || s->width <= 0) return white_.texture;
        if (!sprites_.valid || sprites_.version != s->version) Upload(sprites_, s->width, s->height, s->rgba.data(), false, s->version);
        return sprites_.texture;
    }
    case UiTextureKind::Glyphs: {
        if (!list.glyphPages || b.texture >= list.glyphPages->size()) return white_.texture;
        const text::AtlasPage& page = (*list.glyphPages)[b.texture];
        // Grow before taking the reference below, since a resize may move the entries. Pages
        // skipped over stay invalid until a batch first asks for them.
        if (glyphs_.size() <= b.texture) glyphs_.resize(b.texture + 1);
        Uploaded& u = glyphs_[b.texture];
        if (!u.valid || u.version != page.version) Upload(u, page.width, page.height, page.coverage.data(), true, page.version);
        return u.texture;
    }
    case UiTextureKind::Raw: {
        if (b.texture >= list.rawTextures.size()) return white_.texture;
        const std::shared_ptr<const PixelBuffer>& src = list.rawTextures[b.texture];
        // Matched by image, not by index, so an image keeps its texture when its place in the list
        // changes.
        auto it = std::find_if(raw_.begin(), raw_.end(), [&](const RawEntry& r) { return r.source == src; });
        if (it == raw_.end()) {
            raw_.push_back({src, {}, false});
            it = raw_.end() - 1;
        }
        it->used = true;
        if (!it->gl.valid || it->gl.version != src->version) {
            Upload(it->gl, src->width, src->height, src->rgba.data(), false, src->version);
        }
        return it->gl.texture;
    }
    }
    return white_.texture;
}

// Needs vao_ bound, because the index upload goes to the buffer that the vertex array holds.
void UiPass::FillVertices(const UiDrawList& list) {
    vertices_.resize(list.quads.size() * 4 * kFloatsPerVertex);
    float* v = vertices_.data();
    for (const UiQuad& q : list.quads) {
        // Upper-left, upper-right, lower-right, lower-left.
        const float corners[4][4] = {{q.x0, q.y1, q.u0, q.v0}, {q.x1, q.y1, q.u1, q.v0}, {q.x1, q.y0, q.u1, q.v1},
                                     {q.x0, q.y0, q.u0, q.v1}};
        for (const auto& c : corners) {
            *v++ = c[0];
            *v++ = c[1];
            *v++ = c[2];
            *v++ = c[3];
            *v++ = q.color.r;
            *v++ = q.color.g;
            *v++ = q.color.b;
            *v++ = q.color.a;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(float);
    // Grows at least twofold so that slowly growing lists seldom reallocate: 10 quads take 1280
    // bytes, and an 11th, needing 1408, makes it 2560.
    if (bytes > vboBytes_) {
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    // Indices depend only on a quad's number, so they are rebuilt only when the count outgrows
    // them. Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
    if (list.quads.size() > quadsIndexed_) {
        quadsIndexed_ = std::max(list.quads.size(), quadsIndexed_ * 2);
        indices_.resize(quadsIndexed_ * 6);
        for (size_t i = 0; i < quadsIndexed_; ++i) {
            const auto b = static_cast<uint32_t>(i * 4);
            const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(quad, quad + 6, indices_.begin() + static_cast<std::ptrdiff_t>(i * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
    }
}

int UiPass::Draw(const UiDrawList& list, int width, int height) {
    if (list.batches.empty() || width <= 0 || height <= 0) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes its source unscaled so that coverage adds up: 0.5 over 0.5 leaves 0.5 + 0.5 *
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glBindVertexArray(vao_);
    FillVertices(list);
    program_.Use();
    glUniform2f(uViewport_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    for (RawEntry& r : raw_) r.used = false;
    int calls = 0;
    for (const UiBatch& b : list.batches) {
        // A clip index beyond the list means the whole window.
        const Rect& c = b.clip < list.clips.size() ? list.clips[b.clip] : Rect{0, 0, float(width), float(height)};
        // Rounded outwards so that partly covered pixels are kept: 10.4 to 20.2 becomes 10 to 21,
        // a width of 11. The clamp below matters because glScissor rejects negative sizes.
        const GLint x0 = static_cast<GLint>(std::floor(c.x)), y0 = static_cast<GLint>(std::floor(c.y));
        const GLint x1 = static_cast<GLint>(std::ceil(c.XMax())), y1 = static_cast<GLint>(std::ceil(c.YMax()));
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        // TextureFor may upload, which binds on the active unit, so unit 0 is selected before the
        // loop.
        glBindTexture(GL_TEXTURE_2D, TextureFor(list, b));
        glUniform1i(uMode_, b.kind == UiTextureKind::White ? 0 : (b.kind == UiTextureKind::Glyphs ? 2 : 1));
        // Batches count in quads: first = 3 and count = 2 draw 12 indices from byte 3 * 6 * 4 =
        // 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.first) * 6 * sizeof(uint32_t)));
        ++calls;
    }
    // Raw images no longer shown let their textures go.
    for (RawEntry& r : raw_) {
        // Erasing an entry does not free its texture, so the name is deleted before the entry
        // goes.
        if (!r.used && r.gl.texture) glDeleteTextures(1, &r.gl.texture);
    }
    std::erase_if(raw_, [](const RawEntry& r) { return !r.used; });
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    return calls;
}

}  // namespace nw
