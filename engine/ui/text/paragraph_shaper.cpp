/*
 * Turns one paragraph of UTF-16 into positioned glyphs. Shape resets the output, Itemise cuts the
 * text into runs, ShapeRun appends the glyphs of each run in turn, and Shape then sums their
 * advances into a table by code unit. Runs stay in logical order here; putting them in visual
 * order is left to the caller, which needs the line ends first. The bidi object and the HarfBuzz
 * buffer are reused from call to call, so one shaper handles one paragraph at a time.
 */
#include "engine/ui/text/paragraph_shaper.h"

#include <unicode/ubidi.h>

namespace nw::text {
namespace {

// `size` tells the caller how far to step: 2 for a surrogate pair, else 1. D83D DE00 gives
// U+1F600; an unpaired surrogate comes back as its own value.
char32_t CodePointAt(const char16_t* units, int32_t length, int32_t at, int32_t& size) {
    const char16_t lead = units[at];
    size = 1;
    if (lead >= 0xD800 && lead <= 0xDBFF && at + 1 < length) {
        const char16_t trail = units[at + 1];
        if (trail >= 0xDC00 && trail <= 0xDFFF) {
            size = 2;
            return 0x10000 + ((char32_t(lead) - 0xD800) << 10) + (char32_t(trail) - 0xDC00);
        }
    }
    return lead;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// Characters that draw nothing by nature (joiners, direction marks, variation selectors, the
// soft hyphen, ...): no face needs them, so they never count as missing.
bool IsDefaultIgnorable(char32_t cp) {
    return cp == 0xAD || cp == 0x34F || cp == 0x61C || (cp >= 0x115F && cp <= 0x1160) || (cp >= 0x17B4 && cp <= 0x17B5) ||
           (cp >= 0x180B && cp <= 0x180F) || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x206F) || cp == 0x3164 || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF ||
           cp == 0xFFA0 || (cp >= 0xFFF0 && cp <= 0xFFF8) || (cp >= 0x1BCA0 && cp <= 0x1BCA3) ||
           (cp >= 0x1D173 && cp <= 0x1D17A) || (cp >= 0xE0000 && cp <= 0xE0FFF);
}

bool IsWeakScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Kana makes a paragraph Japanese, hangul Korean; Han alone reads as Chinese.
CjkVariant VariantOf(const char16_t* units, int32_t length) {
    // Hangul is only remembered while the scan goes on, because kana found later still decides for
    // Japanese. All the ranges lie below U+10000, so single code units are enough.
    bool hangul = false;
    for (int32_t i = 0; i < length; ++i) {
        const char16_t u = units[i];
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF) || (u >= 0xFF66 && u <= 0xFF9F))
            return CjkVariant::Japanese;
        hangul = hangul || (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F) || (u >= 0xAC00 && u <= 0xD7AF);
    }
    return hangul ? CjkVariant::Korean : CjkVariant::Chinese;
}

// The script weak characters (spaces, digits, punctuation, marks) join: the last strong one
// before them, or the first of the paragraph.
hb_script_t FirstStrongScript(const char16_t* units, int32_t length, hb_unicode_funcs_t* ucd) {
    for (int32_t i = 0, size = 1; i < length; i += size) {
        const hb_script_t script = hb_unicode_script(ucd, CodePointAt(units, length, i, size));
        if (!IsWeakScript(script)) return script;
    }
    // Only weak characters, as in "12:30".
    return HB_SCRIPT_LATIN;
}

}  // namespace

// ubidi_open may return null when memory runs out, which the code tolerates; hb_buffer_create
// returns a valid object even then.
ParagraphShaper::ParagraphShaper() : bidi_(ubidi_open()), buffer_(hb_buffer_create()) {}

ParagraphShaper::~ParagraphShaper() {
    if (bidi_) ubidi_close(bidi_);
    hb_buffer_destroy(buffer_);
}

void ParagraphShaper::Shape(const char16_t* units, int32_t length, const FontStack& fonts, float pixelSize,
                            bool rightToLeftDefault, ShapedParagraph& out) {
    out.length = length;
    out.level = 0;
    out.runs.clear();
    out.glyphs.clear();
    out.missing = 0;
    out.advanceBefore.assign(size_t(length) + 1, 0.0f);
    if (length == 0) return;
    Itemise(units, length, fonts, rightToLeftDefault, out);
    for (ShapedRun& run : out.runs) ShapeRun(units, length, fonts, pixelSize, run, out);
    // Each advance goes into the slot after its cluster, then the running sum makes prefix widths.
    // Advances 5 at unit 0 and 7 at unit 2 of three units give 0, 5, 0, 7 and then 0, 5, 5, 12. A
    // ligature's whole width so falls on its first unit. Adding by cluster also makes the glyph
    // order of right-to-left runs irrelevant.
    for (const ShapedGlyph& glyph : out.glyphs) out.advanceBefore[size_t(glyph.cluster) + 1] += glyph.advance;
    for (int32_t i = 0; i < length; ++i) out.advanceBefore[size_t(i) + 1] += out.advanceBefore[size_t(i)];
}

void ParagraphShaper::Itemise(const char16_t* units, int32_t length, const FontStack& fonts, bool rightToLeftDefault,
                              ShapedParagraph& out) {
    UErrorCode status = U_ZERO_ERROR;
    const UBiDiLevel* levels = nullptr;
    const UBiDiLevel base = rightToLeftDefault ? UBIDI_DEFAULT_RTL : UBIDI_DEFAULT_LTR;
    if (bidi_) ubidi_setPara(bidi_, reinterpret_cast<const UChar*>(units), length, base, nullptr, &status);
    // The array belongs to `bidi_` and holds until its text is next set. It has one level per code
    // unit.
    if (bidi_ && U_SUCCESS(status)) levels = ubidi_getLevels(bidi_, &status);
    if (!U_SUCCESS(status)) levels = nullptr;  // no bidi: all left to right
    out.level = levels ? ubidi_getParaLevel(bidi_) : 0;

    hb_unicode_funcs_t* ucd = hb_unicode_funcs_get_default();
    const CjkVariant variant = VariantOf(units, length);
    hb_script_t script = FirstStrongScript(units, length, ucd);
    ShapedRun* run = nullptr;
    for (int32_t i = 0, size = 1; i < length; i += size) {
        const char32_t cp = CodePointAt(units, length, i, size);
        const hb_script_t own = hb_unicode_script(ucd, cp);
        if (!IsWeakScript(own)) script = own;
        int face;
        // These keep the face of the run they stand in, so a joiner does not cause a change of
        // face that would split the letters it joins. At the start of the paragraph there is no
        // run yet, and the face of a space is used.
        if (IsControl(cp) || IsDefaultIgnorable(cp)) {
            face = run ? run->face : fonts.FaceFor(' ', script, variant);
        } else {
            face = fonts.FaceFor(cp, script, variant);
            if (face < 0) {
                // Counts characters, so a surrogate pair adds one.
                ++out.missing;
                // Still -1 when the stack is empty; ShapeRun handles that case.
                face = fonts.Primary();  // its notdef box stands in
            }
        }
        const uint8_t level = levels ? levels[i] : 0;
        // `run` is set anew at each emplace_back, so growth of the vector does not leave it
        // dangling. A change of any one of the three starts a new run, as HarfBuzz shapes with a
        // single font, direction and script at a time.
        if (!run || run->face != face || run->level != level || run->script != script)
            run = &out.runs.emplace_back(ShapedRun{i, i, 0, 0, script, int16_t(face), level});
        // Steps over both halves of a pair. The runs thus cover the paragraph from 0 to `length`
        // without gaps or overlaps.
        run->end = i + size;
    }
}

void ParagraphShaper::ShapeRun(const char16_t* units, int32_t length, const FontStack& fonts, float pixelSize,
                               ShapedRun& run, ShapedParagraph& out) {
    run.firstGlyph = uint32_t(out.glyphs.size());
    if (run.face < 0) {
        // No face at all: each character still takes half an em, so sizes stay sensible.
        for (int32_t i = run.start, size = 1; i < run.end; i += size)
            if (!IsControl(CodePointAt(units, length, i, size)))
                out.glyphs.push_back(ShapedGlyph{0, i, pixelSize * 0.5f, 0, 0});
        run.glyphEnd = uint32_t(out.glyphs.size());
        return;
    }
    const FontFace& face = fonts.Face(run.face);
    // Clearing keeps the buffer's memory but resets direction, script and language, so they have
    // to be set again for every run.
    hb_buffer_clear_contents(buffer_);
    // The whole paragraph is the context, so letters join across runs and line ends.
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(units), length, unsigned(run.start),
                        int(run.end - run.start));
    // For right-to-left text HarfBuzz returns the glyphs in visual order, so their clusters go
    // down from left to right.
    hb_buffer_set_direction(buffer_, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, run.script);
    // Default ignorables are dropped from the output instead of leaving invisible glyphs. Only the
    // runs that touch the paragraph's ends are flagged as beginning or end of text.
    hb_buffer_set_flags(buffer_, hb_buffer_flags_t(HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES |
                                                   (run.start == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                                   (run.end == length ? HB_BUFFER_FLAG_EOT : 0)));
    // Direction and script are already set and stay as they are; this fills in the language, which
    // HarfBuzz takes from the process locale.
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(face.Shaper(), buffer_, nullptr, 0);
    unsigned count = 0;
    // Both arrays belong to the buffer and are valid only until it changes, so the values are
    // copied out below.
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    // From font units to pixels: at 16 pixels with 1000 units to the em, an advance of 600 becomes
    // 9.6.
    const float scale = pixelSize / face.Upem();
    for (unsigned g = 0; g < count; ++g) {
        // Clusters count from the start of the paragraph, not of the run, because the whole text
        // was handed over with an offset. That lets them index `units` directly.
        const auto cluster = int32_t(infos[g].cluster);
        if (IsControl(units[cluster])) continue;  // tabs and other controls take no room
        out.glyphs.push_back(ShapedGlyph{infos[g].codepoint, cluster, float(positions[g].x_advance) * scale,
                                         float(positions[g].x_offset) * scale, float(positions[g].y_offset) * scale});
    }
    run.glyphEnd = uint32_t(out.glyphs.size());
}

}  // namespace nw::text

