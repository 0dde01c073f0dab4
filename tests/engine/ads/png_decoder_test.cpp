// Decoding served pictures: a PNG reads back whole, and anything else, damaged or too large is
// refused, a picture claiming to be huge before any memory is taken for it.
#include "engine/ads/png_decoder.h"

#include <gtest/gtest.h>

#include "engine/render/png_writer.h"

namespace nw::test {
namespace {

std::string Png(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0x80);
    const std::vector<uint8_t> png = EncodePng(rgba, w, h);
    return std::string(png.begin(), png.end());
}

// The same file with the header's size changed (and its checksum made right again).
std::string WithClaimedSize(std::string png, uint32_t w, uint32_t h) {
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
    };
    put(16, w);
    put(20, h);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= static_cast<uint8_t>(png[i]);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    put(29, crc ^ 0xFFFFFFFFu);
    return png;
}

TEST(PngDecoder, ReadsAPictureWholeAndRefusesWhatIsNotOne) {
    PixelBuffer image;
    std::string problem;
    ASSERT_TRUE(DecodePng(Png(32, 8), 64, image, problem)) << problem;
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 8);
    EXPECT_EQ(image.rgba, std::vector<uint8_t>(32 * 8 * 4, 0x80));

    std::string cut = Png(32, 8);
    cut.resize(cut.size() - 20);
    struct Case {
        const char* why;
        std::string bytes;
        int maxSide;
    } cases[] = {
        {"empty", "", 64},
        {"text", "<html></html>", 64},
        {"cut short", cut, 64},
        {"wider than allowed", Png(65, 8), 64},
        {"claims to be huge", WithClaimedSize(Png(1, 1), 100000, 100000), 2048},
        {"claims to be wider than its data", WithClaimedSize(Png(4, 4), 400, 400), 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PixelBuffer out;
        out.width = 7;
        problem.clear();
        EXPECT_FALSE(DecodePng(c.bytes, c.maxSide, out, problem));
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(out.width, 7);  // untouched
    }
}

}  // namespace
}  // namespace nw::test
