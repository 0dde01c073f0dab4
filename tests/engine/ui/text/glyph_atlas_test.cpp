// The atlas behind the layouts: glyphs rasterised at the size they are drawn (one texel per
// pixel), kept across layouts, packed without overlap, and a full page opening the next.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/text/text_engine_support.h"

namespace nw::text {
namespace {

using testing::LayOut;
using testing::SharedTextEngine;

TextStyle AtSize(float pixelSize) {
    TextStyle style;
    style.pixelSize = pixelSize;
    return style;
}

struct Texels {
    int x0, y0, x1, y1;
};

Texels TexelsOf(const PlacedGlyph& glyph) {
    const AtlasPage& page = SharedTextEngine().Pages().at(glyph.page);
    return {int(std::lround(glyph.u0 * float(page.width))), int(std::lround(glyph.v0 * float(page.height))),
            int(std::lround(glyph.u1 * float(page.width))), int(std::lround(glyph.v1 * float(page.height)))};
}

TEST(TextAtlas, GlyphsAreRasterisedAtTheSizeTheyAreDrawn) {
    float previousHeight = 0;
    for (const float size : {9.0f, 12.0f, 13.3f, 23.4f, 48.0f, 100.0f, 256.0f}) {
        SCOPED_TRACE(size);
        const TextLayout layout = LayOut("x", AtSize(size));
        ASSERT_EQ(layout.glyphs.size(), 1u);
        const PlacedGlyph& glyph = layout.glyphs[0];
        const Texels texels = TexelsOf(glyph);
        EXPECT_FLOAT_EQ(glyph.x1 - glyph.x0, float(texels.x1 - texels.x0));  // one texel per pixel: crisp
        EXPECT_FLOAT_EQ(glyph.y1 - glyph.y0, float(texels.y1 - texels.y0));
        EXPECT_NEAR((glyph.y1 - glyph.y0) / size, 0.54f, 0.1f);  // Noto Sans' x-height, at every size
        EXPECT_GE(glyph.y1 - glyph.y0, previousHeight);  // hinting rounds the x-height to whole pixels
        previousHeight = glyph.y1 - glyph.y0;
    }
    // Past the largest raster size the glyph is drawn from that raster, scaled.
    const PlacedGlyph huge = LayOut("x", AtSize(512)).glyphs.at(0);
    const Texels texels = TexelsOf(huge);
    EXPECT_FLOAT_EQ(huge.y1 - huge.y0, 2.0f * float(texels.y1 - texels.y0));
}

TEST(TextAtlas, PagesChangeOnlyWhenNewGlyphsArrive) {
    const auto versions = [] {
        std::vector<uint64_t> v;
        for (const AtlasPage& page : SharedTextEngine().Pages()) v.push_back(page.version);
        return v;
    };
    LayOut("Quiet forest", AtSize(31));
    const std::vector<uint64_t> warmed = versions();
    LayOut("Quiet forest", AtSize(31));
    LayOut("forest Quiet", AtSize(31));
    EXPECT_EQ(versions(), warmed);
    LayOut("Quiet forest", AtSize(37));  // a new size is new glyphs
    const std::vector<uint64_t> grown = versions();
    ASSERT_GE(grown.size(), warmed.size());
    bool raised = grown.size() > warmed.size();
    for (size_t p = 0; p < warmed.size(); ++p) raised = raised || grown[p] > warmed[p];
    EXPECT_TRUE(raised);
}

std::string HanCharacters(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const char32_t cp = 0x4E00 + char32_t(i) * 37;  // spread over the common ideographs
        text += char(0xE0 | (cp >> 12));
        text += char(0x80 | ((cp >> 6) & 0x3F));
        text += char(0x80 | (cp & 0x3F));
    }
    return text;
}

TEST(TextAtlas, AFullPageOpensTheNextAndGlyphsNeverOverlap) {
    const TextLayout layout = LayOut(HanCharacters(300), AtSize(120), 1500);
    EXPECT_EQ(layout.missingGlyphs, 0);
    ASSERT_EQ(layout.glyphs.size(), 300u);
    const std::vector<AtlasPage>& pages = SharedTextEngine().Pages();
    ASSERT_GE(pages.size(), 2u);  // 300 glyphs of 120 pixels do not fit one page
    std::vector<Texels> placed;
    std::vector<uint16_t> pageOf;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const Texels t = TexelsOf(glyph);
        const AtlasPage& page = pages[glyph.page];
        ASSERT_TRUE(t.x0 >= 0 && t.y0 >= 0 && t.x1 <= page.width && t.y1 <= page.height);
        long ink = 0;
        for (int y = t.y0; y < t.y1; ++y)
            for (int x = t.x0; x < t.x1; ++x) ink += page.coverage[size_t(y) * size_t(page.width) + size_t(x)];
        EXPECT_GT(ink, 0);
        for (size_t other = 0; other < placed.size(); ++other) {
            const Texels& o = placed[other];
            const bool apart = pageOf[other] != glyph.page || t.x1 <= o.x0 || o.x1 <= t.x0 || t.y1 <= o.y0 || o.y1 <= t.y0;
            ASSERT_TRUE(apart) << "glyphs " << other << " and " << placed.size() << " share texels";
        }
        placed.push_back(t);
        pageOf.push_back(glyph.page);
    }
}

}  // namespace
}  // namespace nw::text
