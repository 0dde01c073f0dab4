/*
 * Renders glyphs through FreeType when they are first asked for and packs their 8-bit coverage
 * into square pages. Find looks up one key made of face, size and glyph; on a miss Rasterise draws
 * the bitmap, Place reserves a padded cell for it, and the rows are copied in. Nothing is evicted,
 * so a stored page and position hold for the atlas's life.
 */
#include "engine/ui/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nw::text {
namespace {

constexpr int kPadding = 1;  // empty texels around each glyph, so filtering never bleeds a neighbour in

// Sizes become whole quarters, so near sizes share a raster: 13.1 gives 52, which is 13.0 pixels.
// The clamp bounds the result to 4..1024.
int QuarterPixels(float pixelSize) {
    return int(std::lround(std::clamp(pixelSize, 1.0f, GlyphAtlas::kLargestRaster) * 4));
}

}  // namespace

float GlyphAtlas::RasterSize(float pixelSize) { return float(QuarterPixels(pixelSize)) / 4; }

const AtlasGlyph& GlyphAtlas::Find(const FontFace& face, int faceIndex, uint32_t glyph, float pixelSize) {
    const int quarters = QuarterPixels(pixelSize);
    // Face from bit 48, size from bit 32, glyph below. The size needs at most 11 bits of its 16; a
    // face index must fit 16 bits, or keys would collide.
    const uint64_t key = (uint64_t(uint32_t(faceIndex)) << 48) | (uint64_t(quarters) << 32) | glyph;
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    // Empty results are stored too, so a space or a glyph that failed is not tried again. The
    // returned reference survives later insertions, since the map does not move its elements.
    return glyphs_.emplace(key, Rasterise(face, glyph, quarters)).first->second;
}

AtlasGlyph GlyphAtlas::Rasterise(const FontFace& face, uint32_t glyph, int quarterPixels) {
    AtlasGlyph result;
    FT_Face ft = face.Rasteriser();
    // 26.6 fixed point: a quarter pixel is 16 units.
    if (FT_Set_Char_Size(ft, 0, FT_F26Dot6(quarterPixels) * 16, 72, 72) != 0) return result;
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0) return result;
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return result;
    const int width = int(bitmap.width), height = int(bitmap.rows);
    if (!Place(width, height, result)) return result;
    // Taken only after Place, which may grow `pages_` and move the pages.
    AtlasPage& page = pages_[result.page];
    for (int row = 0; row < height; ++row) {
        // Rows are `pitch` bytes apart, which can be more than the width, so they are copied one
        // by one.
        const uint8_t* source = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
        std::memcpy(&page.coverage[size_t(result.y + row) * size_t(page.width) + result.x], source, size_t(width));
    }
    ++page.version;
    result.width = uint16_t(width);
    result.height = uint16_t(height);
    result.left = int16_t(ft->glyph->bitmap_left);
    result.top = int16_t(ft->glyph->bitmap_top);
    return result;
}

// A shelf as tall as the glyph or a little taller takes it; else a new shelf opens on the last
// page, else a new page.
bool GlyphAtlas::Place(int width, int height, AtlasGlyph& where) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    Shelf* chosen = nullptr;
    for (Shelf& shelf : shelves_) {
        // For h = 20 a shelf of 20 to 27 texels will do; taller ones are passed over to save the
        // waste. Shelves on earlier pages are searched too.
        if (shelf.height >= h && shelf.height <= h + h / 4 + 2 && shelf.x + w <= kPageSize) {
            chosen = &shelf;
            break;
        }
    }
    if (!chosen) {
        if (pages_.empty() || pageBottom_ + h > kPageSize) {
            AtlasPage& page = pages_.emplace_back();
            page.width = page.height = kPageSize;
            page.coverage.assign(size_t(kPageSize) * kPageSize, 0);
            pageBottom_ = 0;
        }
        chosen = &shelves_.emplace_back(Shelf{int(pages_.size()) - 1, pageBottom_, h + h / 8, 0});
        // The spare eighth is cut at the page's end. The shelf still holds h, because the test
        // above made sure that much was left.
        chosen->height = std::min(chosen->height, kPageSize - pageBottom_);
        pageBottom_ += chosen->height;
    }
    where.page = uint16_t(chosen->page);
    where.x = uint16_t(chosen->x + kPadding);
    where.y = uint16_t(chosen->y + kPadding);
    chosen->x += w;
    return true;
}

}  // namespace nw::text
