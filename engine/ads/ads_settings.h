// The game's advert settings, an asset named "ads" (game/assets/advert_settings.json): which
// backend fills adverts and how, and how an interstitial is closed. Without the asset the
// defaults hold: our own creatives (none listed, so nothing shows).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ads/ad_creative.h"
#include "platform/field_codecs.h"

namespace nw {

class AdsSettings : public Asset {
public:
    enum class Backend { house, http, none };
    Backend backend = Backend::house;            // house: the default on the desktop
    std::string serverUrl;                       // http: the ad server's base address
    std::vector<HouseCreative*> houseCreatives;  // house: taken in turn
    float closableAfter = 3;                     // seconds an interstitial shows before it can be closed
    // The named buttons that close it (a touch anywhere does too).
    std::vector<std::string> closeButtons{"Cancel"};
    static void Reflect(TypeBuilder<AdsSettings>& t);
};

template <>
struct EnumNames<AdsSettings::Backend> {
    static constexpr std::array names{"house", "http", "none"};
};

}  // namespace nw
