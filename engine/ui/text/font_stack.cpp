/*
 * Loads the faces that text is drawn with and picks one for each character. The constructor opens
 * a face per script and a face per CJK variant, stores their positions in faces_ as the roles, and
 * reports what is missing without failing. FaceFor later turns a script into a role and falls back
 * to the other faces when that one lacks the character. A role of -1 means no face, and the order
 * of loading is also the order of the fallback search.
 */
#include "engine/ui/text/font_stack.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace nw::text {
namespace {

struct FaceFile {
    std::string_view path;  // under the font root
    unsigned index;         // in a collection
};

// Files are tried in the order given and the first that opens wins; null means that none did.
std::unique_ptr<FontFace> OpenFirst(FT_Library library, std::string_view root, std::initializer_list<FaceFile> files) {
    for (const FaceFile& file : files) {
        std::string path(root);
        path += '/';
        path += file.path;
        if (auto face = FontFace::Open(library, path, file.index)) return face;
    }
    return nullptr;
}

void SayMissing(std::vector<std::string>& problems, std::string_view root, std::string_view face,
                std::string_view file, std::string_view package, std::string_view script) {
    std::string line = "text: ";
    line += face;
    line += " not found (";
    line += file;
    line += " under ";
    line += root;
    line += ", Debian package ";
    line += package;
    line += "); ";
    line += script;
    line += " falls back to the other faces";
    problems.push_back(std::move(line));
}

}  // namespace

FontStack::FontStack(std::string_view root, std::vector<std::string>& problems) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        problems.push_back("text: FreeType did not start; no text can be drawn");
        return;
    }
    struct ScriptFace {
        // A reference to the member, so the loop below fills latin_, arabic_ and thai_ directly.
        int& role;
        std::string_view name, file, scripts;
    };
    const ScriptFace scriptFaces[] = {
        {latin_, "Noto Sans", "truetype/noto/NotoSans-Regular.ttf", "Latin, Cyrillic and Vietnamese"},
        {arabic_, "Noto Sans Arabic", "truetype/noto/NotoSansArabic-Regular.ttf", "Arabic"},
        {thai_, "Noto Sans Thai", "truetype/noto/NotoSansThai-Regular.ttf", "Thai"},
    };
    for (const ScriptFace& face : scriptFaces) {
        face.role = Add(OpenFirst(library_, root, {{face.file, 0}}));
        if (face.role < 0) SayMissing(problems, root, face.name, face.file, "fonts-noto-core", face.scripts);
    }
    // Noto Sans CJK holds the regional faces (0 Japanese, 1 Korean, 2 Simplified Chinese);
    // Droid Sans Fallback, one face for all three, stands in when it is not installed.
    constexpr std::string_view kCjk = "opentype/noto/NotoSansCJK-Regular.ttc";
    // The position is the variant and the number is the face in the collection: variant 0 opens
    // face 2, Simplified Chinese.
    constexpr unsigned kCollectionIndex[3] = {2, 0, 1};  // by CjkVariant
    for (int v = 0; v < 3; ++v) cjk_[v] = Add(OpenFirst(library_, root, {{kCjk, kCollectionIndex[v]}}));
    // The substitute is opened only when a regional face is missing, and fills only the empty
    // roles, which then share one position. A problem is reported only if it fails too.
    if (cjk_[0] < 0 || cjk_[1] < 0 || cjk_[2] < 0) {
        const int droid = Add(OpenFirst(library_, root, {{"truetype/droid/DroidSansFallbackFull.ttf", 0}}));
        for (int& face : cjk_)
            if (face < 0) face = droid;
        if (droid < 0)
            SayMissing(problems, root, "Noto Sans CJK and Droid Sans Fallback", kCjk, "fonts-noto-cjk or fonts-droid-fallback",
                       "Chinese, Japanese and Korean");
    }
}

FontStack::~FontStack() {
    faces_.clear();  // the faces before the library that made them
    // FT_Done_FreeType also destroys the faces still open in the library, so a FontFace released
    // after it would free its face a second time.
    if (library_) FT_Done_FreeType(library_);
}

// Passes a failed open on as -1. Faces are only appended while loading, so positions already
// handed out stay right.
int FontStack::Add(std::unique_ptr<FontFace> face) {
    if (!face) return -1;
    faces_.push_back(std::move(face));
    return int(faces_.size()) - 1;
}

int FontStack::FaceFor(char32_t cp, hb_script_t script, CjkVariant variant) const {
    int preferred = latin_;
    switch (script) {
        case HB_SCRIPT_ARABIC: preferred = arabic_; break;
        case HB_SCRIPT_THAI: preferred = thai_; break;
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA: preferred = cjk_[int(CjkVariant::Japanese)]; break;
        case HB_SCRIPT_HANGUL: preferred = cjk_[int(CjkVariant::Korean)]; break;
        case HB_SCRIPT_HAN:
        // Han characters are shared between the languages, so the script alone cannot choose and
        // the caller's variant decides; kana and Hangul ignore it.
        case HB_SCRIPT_BOPOMOFO: preferred = cjk_[int(variant)]; break;
        default: break;
    }
    // The script's face is used only if it has the character. Otherwise the first loaded face that
    // has it is taken, and -1 tells the caller that none does.
    if (preferred >= 0 && faces_[size_t(preferred)]->Has(cp)) return preferred;
    for (int i = 0; i < Count(); ++i)
        if (faces_[size_t(i)]->Has(cp)) return i;
    return -1;
}

}  // namespace nw::text
