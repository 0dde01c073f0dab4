// libpng's simplified reading and writing (advert images, screenshots), forwarded to libpng16
// opened at the first call (see engine/core/lazy_library.h). Without the library a read or a
// write fails as libpng reports failures: 0, with the reason in the image's message.
#include <png.h>

#include <cstdio>

#include "engine/core/lazy_library.h"

namespace {

nw::LazyLibrary& Png() {
    static nw::LazyLibrary library("libpng" NW_LAZY_STRING(PNG_LIBPNG_VER_DLLNUM) ".so." NW_LAZY_STRING(PNG_LIBPNG_VER_SONUM));
    return library;
}

int Failed(png_imagep image) {
    if (image) {
        image->warning_or_error = PNG_IMAGE_ERROR;
        std::snprintf(image->message, sizeof image->message, "%s", Png().Problem());
    }
    return 0;
}

}  // namespace

extern "C" {

NW_FORWARD(Png(), int, png_image_begin_read_from_memory, (png_imagep image, png_const_voidp memory, size_t size),
           (image, memory, size), Failed(image))
NW_FORWARD(Png(), int, png_image_finish_read,
           (png_imagep image, png_const_colorp background, void* buffer, png_int_32 row_stride, void* colormap),
           (image, background, buffer, row_stride, colormap), Failed(image))
NW_FORWARD(Png(), void, png_image_free, (png_imagep image), (image), void())
NW_FORWARD(Png(), int, png_image_write_to_memory,
           (png_imagep image, void* memory, png_alloc_size_t* memory_bytes, int convert_to_8_bit, const void* buffer,
            png_int_32 row_stride, const void* colormap),
           (image, memory, memory_bytes, convert_to_8_bit, buffer, row_stride, colormap), Failed(image))

}  // extern "C"
