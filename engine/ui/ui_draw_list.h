// What the interface looks like this frame, as the drawing backend draws it: quads in window
// pixels (origin bottom-left, y up), back to front, in batches that share a texture and a clip
// rectangle. Plain data: the toolkit fills it before drawing, the drawing backend only reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/text/text_layout.h"
#include "platform/ui.h"

namespace nw {

// Where a batch's texels come from. Texture coordinates run from the texture's top-left (0, 0)
// to its bottom-right (1, 1); every texture's rows are stored from the top.
enum class UiTextureKind : uint8_t {
    White,   // no texture: the quad's colour
    Sprites, // the toolkit's sprite sheet (RGBA)
    Glyphs,  // a glyph atlas page (coverage), `texture` its index
    Raw,     // a RawImage's pixels (RGBA), `texture` its index in `rawTextures`
};

struct UiQuad {
    float x0, y0, x1, y1;  // window pixels: lower-left and upper-right corners
    float u0, v0, u1, v1;  // the texel at the upper-left corner (x0, y1) and at the lower-right (x1, y0)
    Color color;
};

struct UiBatch {
    UiTextureKind kind = UiTextureKind::White;
    uint32_t texture = 0;
    uint32_t clip = 0;  // index into `clips`
    uint32_t first = 0;  // into `quads`
    uint32_t count = 0;
};

struct UiDrawList {
    int width = 0, height = 0;  // the window, pixels
    std::vector<UiQuad> quads;
    std::vector<UiBatch> batches;
    std::vector<Rect> clips;  // window pixels; 0 is the whole window
    std::vector<std::shared_ptr<const PixelBuffer>> rawTextures;
    const PixelBuffer* sprites = nullptr;                     // the sprite sheet
    const std::vector<text::AtlasPage>* glyphPages = nullptr;  // nullptr without a text engine

    void Clear() {
        quads.clear();
        batches.clear();
        clips.clear();
        rawTextures.clear();
    }
};

}  // namespace nw
