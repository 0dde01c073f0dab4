// A text engine with a made-up font, for testing what the toolkit does with a layout without
// depending on the system's fonts: every character is a glyph half an em wide and one em tall,
// lines end at '\n' and, when wrapping, after as many characters as the box's width holds; '?'
// stands for a character no font draws.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/text_layout.h"

namespace nw::test {

class FakeTextEngine : public text::TextEngine {
public:
    int layouts = 0;
    int measures = 0;

    FakeTextEngine() {
        pages_.resize(1);
        pages_[0].width = pages_[0].height = 4;
        pages_[0].coverage.assign(16, 255);
        pages_[0].version = 1;
    }

    void Layout(std::string_view text, const text::TextStyle& style, float boxWidth, float, text::TextLayout& out) override {
        ++layouts;
        out.Clear();
        const float w = style.pixelSize * 0.5f, h = style.pixelSize * style.lineSpacing;
        const size_t perLine = boxWidth > 0 ? std::max<size_t>(1, static_cast<size_t>(boxWidth / w)) : std::string::npos;
        std::string line;
        auto finish = [&]() {
            out.lines.push_back(line);
            out.width = std::max(out.width, static_cast<float>(line.size()) * w);
            line.clear();
        };
        for (char c : text) {
            if (c == '\n') {
                finish();
                continue;
            }
            if (line.size() == perLine) finish();
            if (c == '?') ++out.missingGlyphs;
            const float x = static_cast<float>(line.size()) * w, y = static_cast<float>(out.lines.size()) * h;
            out.glyphs.push_back({x, y, x + w, y + style.pixelSize, 0, 0, 1, 1, 0, style.color});
            line += c;
        }
        finish();
        out.height = static_cast<float>(out.lines.size()) * h;
    }

    Vec2 PreferredSize(std::string_view text, const text::TextStyle& style, float maxWidth) override {
        ++measures;
        text::TextLayout l;
        Layout(text, style, maxWidth, 0, l);
        --layouts;
        return {l.width, l.height};
    }

    const std::vector<text::AtlasPage>& Pages() const override { return pages_; }

private:
    std::vector<text::AtlasPage> pages_;
};

}  // namespace nw::test
