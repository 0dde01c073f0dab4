/*
 * Opens one font face for both libraries and owns everything that takes. A single blob backs the
 * HarfBuzz and FreeType faces, which fixes the order of teardown. Line metrics are read once, at
 * opening.
 */
#include "engine/ui/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace nw::text {

std::unique_ptr<FontFace> FontFace::Open(FT_Library library, const std::string& path, unsigned index) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) return nullptr;
    // From here the object owns each handle as it is made, so an early return frees what exists so
    // far.
    std::unique_ptr<FontFace> face(new FontFace);
    face->blob_ = blob;
    face->hbFace_ = hb_face_create(blob, index);
    // HarfBuzz gives an empty face rather than null for data it cannot read, so the glyph count is
    // the test.
    if (hb_face_get_glyph_count(face->hbFace_) == 0) return nullptr;
    // FreeType reads the same mapping HarfBuzz holds, so glyph ids agree and the file is
    // mapped once.
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data), FT_Long(length), FT_Long(index),
                           &face->ftFace_) != 0) {
        face->ftFace_ = nullptr;
        return nullptr;
    }
    face->hbFont_ = hb_font_create(face->hbFace_);  // HarfBuzz's own OpenType functions, scale = upem
    face->upem_ = float(hb_face_get_upem(face->hbFace_));
    hb_font_extents_t extents{};
    hb_font_get_h_extents(face->hbFont_, &extents);
    face->ascender_ = float(extents.ascender);
    // HarfBuzz gives the descender as negative below the baseline; it is negated so that
    // LineHeight can add it.
    face->descender_ = float(-extents.descender);
    face->lineGap_ = float(extents.line_gap);
    return face;
}

FontFace::~FontFace() {
    // FreeType does not copy the memory it was given, so its face goes before the blob.
    if (ftFace_) FT_Done_Face(ftFace_);
    hb_font_destroy(hbFont_);
    hb_face_destroy(hbFace_);
    hb_blob_destroy(blob_);
}

bool FontFace::Has(char32_t cp) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(hbFont_, cp, &glyph) != 0;
}

}  // namespace nw::text
