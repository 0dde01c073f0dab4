// Reads PNG files back for tests through libpng's own reader, independent of the engine's code:
// any valid PNG is turned into 8-bit RGBA rows from the top.
#pragma once

#include <png.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nw::test {

struct PngImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// False with `why` set when the bytes are not a PNG file libpng reads.
inline bool DecodePngBytes(const std::vector<uint8_t>& bytes, PngImage& out, std::string& why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return why = image.message, false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        why = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

inline bool ReadPng(const std::string& path, PngImage& out, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return why = "cannot open " + path, false;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return DecodePngBytes(bytes, out, why);
}

}  // namespace nw::test
