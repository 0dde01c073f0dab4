// Laying the same text out again into the same TextLayout allocates nothing. Its own binary,
// since it replaces the global allocation functions to count every allocation.
#include <gtest/gtest.h>

#include <unicode/ubrk.h>

#include "tests/engine/ui/text/counting_allocator.h"
#include "tests/engine/ui/text/text_engine_support.h"

namespace nw::text {
namespace {

// Every script of the game, colour markup, several paragraphs, and lines that wrap.
constexpr const char* kMixed =
    "<color=red>The night is dark</color> and the forest is quiet. La noche es oscura.\n"
    "夜色深沉，森林一片寂静。Đêm tối và khu rừng thật yên tĩnh. الليل مظلم والغابة هادئة.\n"
    "<color=#80ff80>Ночь темна</color>, и лес безмолвен. 밤은 어둡고 숲은 고요하다. กลางคืนมืดและป่าเงียบสงบ\n"
    "夜は暗く、森は静まり返っている。La notte è buia. A noite está escura. Averyveryverylongwordthatmustbreak.";

struct Repeat {
    const char* name;
    TextStyle style;
    float boxWidth, boxHeight;
};

TEST(TextLayoutAllocation, LayingTheSameTextOutAgainAllocatesNothing) {
    TextStyle centredClipped;
    centredClipped.horizontal = HorizontalAlign::Center;
    centredClipped.vertical = VerticalAlign::Middle;
    centredClipped.clip = true;
    TextStyle small;
    small.pixelSize = 11;
    const Repeat repeats[] = {
        {"wrapped at 240", {}, 240, 0},
        {"wrapped at 90, centred and clipped", centredClipped, 90, 120},
        {"unwrapped at 11 pixels", small, 0, 0},
    };
    TextEngine& engine = testing::SharedTextEngine();
    for (const Repeat& repeat : repeats) {
        SCOPED_TRACE(repeat.name);
        TextLayout layout;
        engine.Layout(kMixed, repeat.style, repeat.boxWidth, repeat.boxHeight, layout);  // rasterises, grows buffers
        const size_t glyphs = layout.glyphs.size(), lines = layout.lines.size();
        const long before = testing::allocationCount;
        for (int i = 0; i < 3; ++i) engine.Layout(kMixed, repeat.style, repeat.boxWidth, repeat.boxHeight, layout);
        EXPECT_EQ(testing::allocationCount - before, 0);
        EXPECT_EQ(layout.glyphs.size(), glyphs);
        EXPECT_EQ(layout.lines.size(), lines);
        EXPECT_GT(lines, 2u);
    }
}

TEST(TextLayoutAllocation, AskingThePreferredSizeAgainAllocatesNothing) {
    TextEngine& engine = testing::SharedTextEngine();
    const Vec2 first = engine.PreferredSize(kMixed, {}, 200);
    const long before = testing::allocationCount;
    Vec2 again{};
    for (int i = 0; i < 3; ++i) again = engine.PreferredSize(kMixed, {}, 200);
    EXPECT_EQ(testing::allocationCount - before, 0);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
}

TEST(TextLayoutAllocation, TheCounterSeesAllocations) {
    // What the tests above lean on: our allocations are counted, and (outside the sanitizer)
    // a C library's too.
    long before = testing::allocationCount;
    TextLayout layout;
    testing::SharedTextEngine().Layout("a fresh layout", {}, 0, 0, layout);
    EXPECT_GE(testing::allocationCount - before, 1);
    if (testing::kCountsMalloc) {
        before = testing::allocationCount;
        UErrorCode status = U_ZERO_ERROR;
        ubrk_close(ubrk_open(UBRK_WORD, "", nullptr, 0, &status));
        EXPECT_GE(testing::allocationCount - before, 1);
    }
}

}  // namespace
}  // namespace nw::text
