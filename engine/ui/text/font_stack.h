// The faces text is drawn with and the choice among them: each script has its face (Noto Sans
// for Latin, Cyrillic and Vietnamese; Noto Sans Arabic; Noto Sans Thai; a CJK face), and a
// character that face lacks falls back to the others in stack order.
#pragma once

#include <hb.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/font_face.h"

namespace nw::text {

// Han is drawn in the regional forms of the paragraph's language, told by its kana or hangul.
enum class CjkVariant : uint8_t { Chinese, Japanese, Korean };

class FontStack {
public:
    // Opens the faces at their Debian paths under `fontRoot` (normally /usr/share/fonts); each
    // face not found is said once in `problems`.
    FontStack(std::string_view fontRoot, std::vector<std::string>& problems);
    ~FontStack();
    FontStack(const FontStack&) = delete;
    FontStack& operator=(const FontStack&) = delete;

    int Count() const { return int(faces_.size()); }
    const FontFace& Face(int index) const { return *faces_[size_t(index)]; }
    // The face for metrics and for the box a missing character is drawn as; -1 with no face.
    int Primary() const { return faces_.empty() ? -1 : 0; }
    // The face that draws `cp` in a run of `script`; -1 when no face has it.
    int FaceFor(char32_t cp, hb_script_t script, CjkVariant variant) const;

private:
    int Add(std::unique_ptr<FontFace> face);
    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::unique_ptr<FontFace>> faces_;
    int latin_ = -1, arabic_ = -1, thai_ = -1;
    int cjk_[3] = {-1, -1, -1};  // by CjkVariant
};

}  // namespace nw::text
