// One face of the font stack: the file mapped once and read by HarfBuzz (shaping, in font
// units) and FreeType (rasterising, at the pixel size asked).
#pragma once

#include <memory>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace nw::text {

class FontFace {
public:
    // Null when the file is missing or not a font; `index` picks a face of a collection.
    static std::unique_ptr<FontFace> Open(FT_LibraryRec_* library, const std::string& path, unsigned index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Has(char32_t cp) const;
    hb_font_t* Shaper() const { return hbFont_; }
    FT_FaceRec_* Rasteriser() const { return ftFace_; }
    // In font units: the em, and the distances above and below the baseline (descender
    // positive) plus the gap that make one line.
    float Upem() const { return upem_; }
    float Ascender() const { return ascender_; }
    float LineHeight() const { return ascender_ + descender_ + lineGap_; }

private:
    FontFace() = default;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    FT_FaceRec_* ftFace_ = nullptr;
    float upem_ = 1000, ascender_ = 0, descender_ = 0, lineGap_ = 0;
};

}  // namespace nw::text
