// The toolkit's sprites, drawn by our own code into one RGBA sheet when first needed: rounded
// panels, circles, the hand prompt and the gamepad buttons of both prompt families. Images name
// them (platform/ui.h lists the names).
#pragma once

#include <span>
#include <string_view>

#include "platform/ui.h"

namespace nw {

// Every sprite's name, in the sheet's order.
inline constexpr std::string_view kSpriteNames[] = {"panel",    "circle",   "ring",      "hand",      "XBX A",     "XBX B",
                                                    "XBX X",    "XBX Y",    "PS cross",  "PS circle", "PS square", "PS triangle"};

struct Sprite {
    std::string_view name;
    float u0, v0, u1, v1;  // on the sheet, from its top-left
    int width, height;     // pixels; one pixel is one canvas unit at scale 1
    int border;            // pixels kept at their size at each edge when Sliced
};

class SpriteSheet {
public:
    static const SpriteSheet& Builtin();
    // The sprite of that name, or nullptr.
    const Sprite* Find(std::string_view name) const;
    std::span<const Sprite> All() const { return sprites_; }
    const PixelBuffer& Pixels() const { return pixels_; }

private:
    SpriteSheet();
    PixelBuffer pixels_;
    std::vector<Sprite> sprites_;
};

}  // namespace nw
