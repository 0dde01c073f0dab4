/*
 * Checks that the pixel count fits the stated size, compresses the picture in memory with libpng's
 * simplified API, then writes the finished bytes to disk. Encoding ends before the file is opened,
 * so a failed encode leaves an existing file untouched.
 */
#include "engine/render/png_writer.h"

#include <png.h>

#include <cstdio>

namespace nw {

namespace {
bool SizeMatches(std::span<const uint8_t> rgba, int width, int height) {
    // The signs are tested first because a negative int would become a huge size_t; widening
    // before multiplying avoids int overflow. 1280 x 720 needs 3,686,400 bytes.
    return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
}  // namespace

std::vector<uint8_t> EncodePng(std::span<const uint8_t> rgba, int width, int height) {
    if (!SizeMatches(rgba, width, height)) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    // A null buffer asks only for the size; row stride 0 means tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    out.resize(size);
    return out;
}

bool WritePng(const std::string& path, std::span<const uint8_t> rgba, int width, int height, std::string& problem) {
    if (!SizeMatches(rgba, width, height)) {
        problem = "screenshot: the picture's size does not match its pixels";
        return false;
    }
    std::vector<uint8_t> bytes = EncodePng(rgba, width, height);
    if (bytes.empty()) {
        problem = "screenshot: libpng could not encode the picture";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        problem = "screenshot: cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes buffered bytes, so its result counts too, and it runs first so the file
    // closes even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) problem = "screenshot: writing " + path + " failed";
    return ok;
}

}  // namespace nw
