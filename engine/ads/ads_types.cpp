/*
 * Lists the fields of the advert settings and house creatives for the type system, and registers
 * both assets together with the AdvertSurface component.
 */
#include "engine/ads/ads_types.h"

#include "engine/ads/ads_settings.h"
#include "platform/ads.h"
#include "platform/reflect.h"

namespace nw {

void HouseCreative::Reflect(TypeBuilder<HouseCreative>& t) {
    NW_FIELD(t, format);
    NW_FIELD(t, headline);
    NW_FIELD(t, body);
    NW_FIELD(t, headlines);
    NW_FIELD(t, bodies);
    NW_FIELD(t, background);
    NW_FIELD(t, accent);
    NW_FIELD(t, textColor);
    NW_FIELD(t, clickUrl);
}

// Fields missing from the data are not checked here; AdsModule tests `serverUrl` itself before
// using it.
void AdsSettings::Reflect(TypeBuilder<AdsSettings>& t) {
    NW_FIELD(t, backend);
    NW_FIELD(t, serverUrl);
    NW_FIELD(t, houseCreatives);
    NW_FIELD(t, closableAfter);
    NW_FIELD(t, closeButtons);
}

void RegisterAdsTypes(TypeRegistry& r) {
    r.RegisterAsset<HouseCreative>("HouseCreative", true);
    r.RegisterAsset<AdsSettings>("AdsSettings", true);
    // This component's fields and methods are listed beside its code, in advert_surface.cpp.
    r.RegisterComponent<AdvertSurface>("AdvertSurface", true);
}

}  // namespace nw
