// HarfBuzz's functions that the text engine calls, forwarded to libharfbuzz opened at the first
// call (see engine/core/lazy_library.h). Without the library no font's file is read, so no
// face, font or buffer is ever made to shape with.
#include <hb.h>

#include "engine/core/lazy_library.h"

namespace {

// Kept inside a function so the library object exists before its first use, whatever the order in
// which other files' statics are built. Every forward below goes through this one object.
nw::LazyLibrary& HarfBuzz() {
    static nw::LazyLibrary library("libharfbuzz.so.0");
    return library;
}

template <class T>
T* Nothing(unsigned int* length) {
    // The length must be zeroed along with the null result, since a caller that loops up to it
    // would otherwise read through null. HarfBuzz lets the length pointer itself be null, hence
    // the check.
    if (length) *length = 0;
    return nullptr;
}

}  // namespace

extern "C" {

// The last argument is what a call gives back without the library. Creators return null, queries
// return false or 0, and void() is an empty expression that fits functions returning nothing. The
// units per em answer 1000 instead of 0, so a scale divided by it stays finite: a size of 20 gives
// 0.02. An unknown script is reported as such, which is a valid script value. Each parameter list
// must match the declaration in hb.h, because these definitions take the place of the library's
// own.
NW_FORWARD(HarfBuzz(), hb_blob_t*, hb_blob_create_from_file_or_fail, (const char* file_name), (file_name), nullptr)
NW_FORWARD(HarfBuzz(), void, hb_blob_destroy, (hb_blob_t * blob), (blob), void())
NW_FORWARD(HarfBuzz(), const char*, hb_blob_get_data, (hb_blob_t * blob, unsigned int* length), (blob, length),
           Nothing<const char>(length))
NW_FORWARD(HarfBuzz(), hb_face_t*, hb_face_create, (hb_blob_t * blob, unsigned int index), (blob, index), nullptr)
NW_FORWARD(HarfBuzz(), void, hb_face_destroy, (hb_face_t * face), (face), void())
NW_FORWARD(HarfBuzz(), unsigned int, hb_face_get_glyph_count, (const hb_face_t* face), (face), 0)
NW_FORWARD(HarfBuzz(), unsigned int, hb_face_get_upem, (const hb_face_t* face), (face), 1000)
NW_FORWARD(HarfBuzz(), hb_font_t*, hb_font_create, (hb_face_t * face), (face), nullptr)
NW_FORWARD(HarfBuzz(), void, hb_font_destroy, (hb_font_t * font), (font), void())
NW_FORWARD(HarfBuzz(), hb_bool_t, hb_font_get_h_extents, (hb_font_t * font, hb_font_extents_t* extents),
           (font, extents), false)
NW_FORWARD(HarfBuzz(), hb_bool_t, hb_font_get_nominal_glyph,
           (hb_font_t * font, hb_codepoint_t unicode, hb_codepoint_t* glyph), (font, unicode, glyph), false)
NW_FORWARD(HarfBuzz(), hb_buffer_t*, hb_buffer_create, (void), (), nullptr)
NW_FORWARD(HarfBuzz(), void, hb_buffer_destroy, (hb_buffer_t * buffer), (buffer), void())
NW_FORWARD(HarfBuzz(), void, hb_buffer_clear_contents, (hb_buffer_t * buffer), (buffer), void())
NW_FORWARD(HarfBuzz(), void, hb_buffer_add_utf16,
           (hb_buffer_t * buffer, const uint16_t* text, int text_length, unsigned int item_offset, int item_length),
           (buffer, text, text_length, item_offset, item_length), void())
NW_FORWARD(HarfBuzz(), void, hb_buffer_guess_segment_properties, (hb_buffer_t * buffer), (buffer), void())
NW_FORWARD(HarfBuzz(), void, hb_buffer_set_direction, (hb_buffer_t * buffer, hb_direction_t direction),
           (buffer, direction), void())
NW_FORWARD(HarfBuzz(), void, hb_buffer_set_flags, (hb_buffer_t * buffer, hb_buffer_flags_t flags), (buffer, flags),
           void())
NW_FORWARD(HarfBuzz(), void, hb_buffer_set_script, (hb_buffer_t * buffer, hb_script_t script), (buffer, script),
           void())
NW_FORWARD(HarfBuzz(), hb_glyph_info_t*, hb_buffer_get_glyph_infos, (hb_buffer_t * buffer, unsigned int* length),
           (buffer, length), Nothing<hb_glyph_info_t>(length))
NW_FORWARD(HarfBuzz(), hb_glyph_position_t*, hb_buffer_get_glyph_positions,
           (hb_buffer_t * buffer, unsigned int* length), (buffer, length), Nothing<hb_glyph_position_t>(length))
NW_FORWARD(HarfBuzz(), void, hb_shape,
           (hb_font_t * font, hb_buffer_t* buffer, const hb_feature_t* features, unsigned int num_features),
           (font, buffer, features, num_features), void())
NW_FORWARD(HarfBuzz(), hb_unicode_funcs_t*, hb_unicode_funcs_get_default, (void), (), nullptr)
NW_FORWARD(HarfBuzz(), hb_script_t, hb_unicode_script, (hb_unicode_funcs_t * ufuncs, hb_codepoint_t unicode),
           (ufuncs, unicode), HB_SCRIPT_UNKNOWN)

}  // extern "C"
