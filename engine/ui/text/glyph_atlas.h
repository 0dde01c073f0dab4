// The rasterised glyphs: coverage pages filled shelf by shelf as glyphs are first needed, one
// entry per face, glyph and pixel size, so text is rasterised at the size it is drawn and stays
// crisp at every scale. A full page opens the next.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/text/font_face.h"
#include "engine/ui/text/text_layout.h"

namespace nw::text {

// Where a glyph's coverage lies on its page, and how its box sits on the pen position, in
// pixels of the raster size (y up from the baseline to the top).
struct AtlasGlyph {
    uint16_t page = 0;
    uint16_t x = 0, y = 0, width = 0, height = 0;
    int16_t left = 0, top = 0;
    bool Empty() const { return width == 0 || height == 0; }
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    // Sizes above this are drawn from the glyph rasterised at this size, scaled up, so one huge
    // label cannot fill pages.
    static constexpr float kLargestRaster = 256;

    // The size glyphs of `pixelSize` are rasterised at (to a quarter pixel).
    static float RasterSize(float pixelSize);

    const AtlasGlyph& Find(const FontFace& face, int faceIndex, uint32_t glyph, float pixelSize);
    const std::vector<AtlasPage>& Pages() const { return pages_; }

private:
    struct Shelf {
        int page, y, height, x;
    };
    AtlasGlyph Rasterise(const FontFace& face, uint32_t glyph, int quarterPixels);
    bool Place(int width, int height, AtlasGlyph& where);
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::vector<AtlasPage> pages_;
    std::vector<Shelf> shelves_;
    int pageBottom_ = 0;  // of the last page: where its next shelf opens
};

}  // namespace nw::text
