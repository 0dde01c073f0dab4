// Images and raw images (platform/ui.h); their drawing is engine/ui/ui_draw_builder.cpp.
#include "engine/ui/sprite_sheet.h"
#include "platform/reflect.h"

namespace nw {

namespace {
bool HasTexture(const RawImage& r) { return r.texture != nullptr; }

// The match is exact and case-sensitive: "panel" is known, "Panel" is not.
bool KnownSprite(std::string_view name) {
    for (std::string_view n : kSpriteNames) {
        if (n == name) return true;
    }
    return false;
}

// The message is built from kSpriteNames, the same table KnownSprite searches, so the two cannot
// disagree. The first name follows a space and the others a comma.
std::string SpriteRule() {
    std::string s = "must be empty or name one of the toolkit's sprites:";
    for (std::string_view n : kSpriteNames) s += std::string(n == kSpriteNames[0] ? " \"" : ", \"") + std::string(n) + "\"";
    return s;
}
}  // namespace

void Image::Reflect(TypeBuilder<Image>& t) {
    NW_FIELD(t, color);
    NW_FIELD(t, raycastTarget);
    NW_FIELD(t, sprite);
    NW_FIELD(t, imageType);
    t.Rule("sprite", SpriteRule(), [](const Image& i) { return i.sprite.empty() || KnownSprite(i.sprite); });
}

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    NW_FIELD(t, color);
    NW_FIELD(t, raycastTarget);
    // Only whether a texture is set is registered; the pointer itself is not.
    t.Property<&HasTexture>("hasTexture");
}

}  // namespace nw
