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
// game's own tips or a call to rate it. Never fetched: no network. `headlines` and `bodies` hold
// the words in each of the game's languages, by the index the advert surface reads; an index
// beyond them (or an empty entry) shows `headline` and `body`.
class HouseCreative : public Asset {
public:
    enum class Format { banner, interstitial };
    Format format = Format::banner;
    std::string headline;
    std::string body;
    std::vector<std::string> headlines;
    std::vector<std::string> bodies;
    Color background{0.06f, 0.07f, 0.09f, 0.92f};
    Color accent{0.78f, 0.12f, 0.1f, 1};  // the headline and the panel's edge
    Color textColor{0.9f, 0.9f, 0.88f, 1};
    std::string clickUrl;  // http or https; empty: the advert is not clickable
    // The words in language `language` (any int), their own when it has none there.
    const std::string& HeadlineIn(int language) const { return In(headlines, language, headline); }
    const std::string& BodyIn(int language) const { return In(bodies, language, body); }
    static void Reflect(TypeBuilder<HouseCreative>& t);

private:
    static const std::string& In(const std::vector<std::string>& texts, int language, const std::string& own) {
        if (language < 0 || static_cast<size_t>(language) >= texts.size()) return own;
        const std::string& t = texts[static_cast<size_t>(language)];
        return t.empty() ? own : t;
    }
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
