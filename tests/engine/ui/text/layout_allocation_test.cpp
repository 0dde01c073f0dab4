// Laying the same text out again into the same TextLayout allocates nothing. Its own binary:
// the global allocation functions are replaced here to count every allocation, the C
// libraries' (HarfBuzz, ICU, FreeType) as well as ours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include <unicode/ubrk.h>

#include "tests/engine/ui/text/text_engine_support.h"

namespace {
thread_local long allocations = 0;
}

#if !defined(__SANITIZE_ADDRESS__)
// glibc's own entry points, under the names it exports for wrappers like these. Not under the
// address sanitizer, which owns malloc; there only operator new is counted.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void* malloc(size_t size) {
    ++allocations;
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    ++allocations;
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, size_t size) {
    ++allocations;
    return __libc_realloc(block, size);
}
extern "C" void* memalign(size_t alignment, size_t size) {
    ++allocations;
    return __libc_memalign(alignment, size);
}
extern "C" void* aligned_alloc(size_t alignment, size_t size) {
    ++allocations;
    return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void** out, size_t alignment, size_t size) {
    ++allocations;
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : ENOMEM;
}
#define NW_COUNT_OPERATOR_NEW 0  // operator new ends in malloc above
#else
#define NW_COUNT_OPERATOR_NEW 1
#endif

void* operator new(size_t size) {
    if (NW_COUNT_OPERATOR_NEW) ++allocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }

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
        const long before = allocations;
        for (int i = 0; i < 3; ++i) engine.Layout(kMixed, repeat.style, repeat.boxWidth, repeat.boxHeight, layout);
        EXPECT_EQ(allocations - before, 0);
        EXPECT_EQ(layout.glyphs.size(), glyphs);
        EXPECT_EQ(layout.lines.size(), lines);
        EXPECT_GT(lines, 2u);
    }
}

TEST(TextLayoutAllocation, AskingThePreferredSizeAgainAllocatesNothing) {
    TextEngine& engine = testing::SharedTextEngine();
    const Vec2 first = engine.PreferredSize(kMixed, {}, 200);
    const long before = allocations;
    Vec2 again{};
    for (int i = 0; i < 3; ++i) again = engine.PreferredSize(kMixed, {}, 200);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
}

TEST(TextLayoutAllocation, TheCounterSeesAllocations) {
    // What the tests above lean on: our allocations are counted, and (outside the sanitizer)
    // a C library's too.
    long before = allocations;
    TextLayout layout;
    testing::SharedTextEngine().Layout("a fresh layout", {}, 0, 0, layout);
    EXPECT_GE(allocations - before, 1);
    if (!NW_COUNT_OPERATOR_NEW) {
        before = allocations;
        UErrorCode status = U_ZERO_ERROR;
        ubrk_close(ubrk_open(UBRK_WORD, "", nullptr, 0, &status));
        EXPECT_GE(allocations - before, 1);
    }
}

}  // namespace
}  // namespace nw::text
