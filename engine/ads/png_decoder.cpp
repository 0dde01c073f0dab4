/*
 * Reads a PNG through libpng's simplified API in two steps, the header first and the pixels after
 * the size check. The result is built in a local buffer and moved out at the end, so a refused
 * picture leaves the caller's buffer as it was.
 */
#include "engine/ads/png_decoder.h"

#include <png.h>

namespace nw {

bool DecodePng(std::string_view bytes, int maxSide, PixelBuffer& out, std::string& problem) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        problem = std::string("not a readable PNG: ") + image.message;
        return false;
    }
    // The header is read: refuse before any pixel memory is taken for it.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        problem = "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                  " pixels; at most " + std::to_string(maxSide) + " a side";
        // The read has begun but won't be finished, so libpng's state has to be released here.
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    PixelBuffer decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    // Four bytes a pixel with no row padding: a 2 x 3 picture takes 24 bytes.
    decoded.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
        problem = std::string("a damaged PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    out = std::move(decoded);
    return true;
}

}  // namespace nw
