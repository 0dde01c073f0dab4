// The text tests' engine (one per test binary: opening the font stack is the slow part) and
// small readers of a layout.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text/text_layout.h"

namespace nw::text::testing {

inline TextEngine& SharedTextEngine() {
    static std::unique_ptr<TextEngine> engine = [] {
        std::vector<std::string> problems;
        auto made = TextEngine::Create(problems);
        for (const std::string& problem : problems) ADD_FAILURE() << problem;  // scripts/setup installs every face
        return made;
    }();
    return *engine;
}

inline TextLayout LayOut(std::string_view text, const TextStyle& style = {}, float boxWidth = 0, float boxHeight = 0) {
    TextLayout layout;
    SharedTextEngine().Layout(text, style, boxWidth, boxHeight, layout);
    return layout;
}

// The smallest x0 and y0 over a layout's glyphs: where its ink starts.
inline Vec2 InkOrigin(const TextLayout& layout) {
    Vec2 origin{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    for (const PlacedGlyph& glyph : layout.glyphs) {
        origin.x = std::min(origin.x, glyph.x0);
        origin.y = std::min(origin.y, glyph.y0);
    }
    return origin;
}

inline bool SameTexels(const PlacedGlyph& a, const PlacedGlyph& b) {
    return a.page == b.page && a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1;
}

}  // namespace nw::text::testing
