// The one long-lived advert component: made in a scene that wants adverts, it survives scene
// changes until the player is back at the first scene of the build list, where it goes in its
// first frame. It shows banners and loads interstitials for the scenes' AdsCallers.
//
// When a loaded interstitial is shown is ours: on the way back to the title after a finished
// match, as this manager goes (each manager loads one at most per match, and each load shows
// once). The player closes it after a few seconds.
#pragma once

#include <string>

#include "platform/ads.h"
#include "platform/reflect.h"

namespace nw {

class AdsManager : public Component {
public:
    std::string bannerId = "ca-app-pub-0000000000000000/1000000001";  // the banner's ad unit
    std::string videoId = "ca-app-pub-0000000000000000/1000000002";   // the interstitial's
    AdPosition bannerPosition = AdPosition::Top;

    // A new banner of the standard size for `bannerId` at `bannerPosition`, asked to load an
    // empty request. A second call makes a second banner; the first is neither hidden nor
    // destroyed.
    void ShowBanner();
    // Asks the interstitial to load an empty request and waits, a frame at a time, until it
    // reports loaded; several calls wait side by side.
    void ShowVideo();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<AdsManager>& t);

private:
    void LoadVideoAd();
    // Shows the loaded interstitial.
    void SetVideoAd();

    BannerView bv;        // the banner made by the last ShowBanner
    InterstitialAd vad;   // made at creation, reused for every load
};

}  // namespace nw
