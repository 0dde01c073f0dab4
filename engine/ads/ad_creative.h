// What an advert shows: one of our own creatives (drawn by the interface's sprites and text), or
// a picture from an ad server; and where a click on it goes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/field_codecs.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace nw {

template <class T>
class TypeBuilder;

// A house advert shipped with the game: a headline and a line of text on a panel, for the
// game's own tips or a call to rate it. Never fetched: no network.
class HouseCreative : public Asset {
public:
    enum class Format { banner, interstitial };
    Format format = Format::banner;
    std::string headline;
    std::string body;
    Color background{0.06f, 0.07f, 0.09f, 0.92f};
    Color accent{0.78f, 0.12f, 0.1f, 1};  // the headline and the panel's edge
    Color textColor{0.9f, 0.9f, 0.88f, 1};
    std::string clickUrl;  // http or https; empty: the advert is not clickable
    static void Reflect(TypeBuilder<HouseCreative>& t);
};

template <>
struct EnumNames<HouseCreative::Format> {
    static constexpr std::array names{"banner", "interstitial"};
};

struct AdCreative {
    const HouseCreative* house = nullptr;      // one of ours, or
    std::shared_ptr<const PixelBuffer> image;  // a served picture, RGBA rows from the top
    std::string clickUrl;                      // only ever an http or https address
    bool Empty() const { return !house && !image; }
};

}  // namespace nw
