// Adverts, shaped like a mobile advertising SDK: initialisation with a completion callback,
// banner views of 320 x 50 for an ad-unit identifier at one of seven docking positions,
// interstitials that load, report loaded and show, and empty ad requests. Implemented by
// engine/ads/, whose backend (our own creatives, an ad server over HTTP, or none) is a setting of
// the game; loading proceeds beside the game and is observed from the main loop.
//
// Banner views and interstitials are handles on adverts the SDK keeps: a banner stays (and shows
// once loaded) until it is destroyed, whatever becomes of the handle that made it. The SDK keeps
// the four most recent banners; making a fifth lets the oldest go.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/field_codecs.h"

namespace nw {

// Where the SDK docks a banner on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
template <>
struct EnumNames<AdPosition> {
    static constexpr std::array names{"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};

// An advert's size in density-independent pixels (the UI scale makes them screen pixels).
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
    constexpr bool operator==(const AdSize&) const = default;
};

// What an advert is asked for with. The game asks without keywords or extras.
class AdRequest {
public:
    class Builder {
    public:
        AdRequest Build() const { return AdRequest(); }
    };
};

struct InitializationStatus {
    bool ready = false;
    std::string backend;  // "house", "http" or "none"
};

namespace MobileAds {
// Starts the SDK; `onComplete` runs on the main loop once it is ready, at the input step of a
// later frame (never inside this call). Adverts may be created and loaded before that.
void Initialize(std::function<void(const InitializationStatus&)> onComplete);
}  // namespace MobileAds

// A banner docked at a position of the screen, shown once its advert has loaded (a Hide keeps
// it from showing until the next Show). Clicking it opens the advert's web address.
class BannerView {
public:
    BannerView() = default;  // no banner
    BannerView(std::string_view adUnitId, AdSize size, AdPosition position);
    // Asks for an advert; a banner already loaded keeps showing its advert until the new one is in.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Removes the banner from the screen and the SDK; the handle then holds none.
    void Destroy();
    bool IsLoaded() const;
    bool Holds() const { return id_ != 0; }

private:
    uint64_t id_ = 0;
};

// A full-screen advert: loaded by request, asked whether it has loaded, shown on demand. The
// player closes it (after a few seconds) with a pad or key button or a touch; each load shows
// once.
class InterstitialAd {
public:
    InterstitialAd() = default;  // no interstitial
    explicit InterstitialAd(std::string_view adUnitId);
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    // Shows the loaded advert over everything; nothing when none has loaded.
    void Show();
    bool IsShowing() const;
    // Lets the interstitial go (one on the screen stays until the player closes it).
    void Destroy();
    bool Holds() const { return id_ != 0; }

private:
    uint64_t id_ = 0;
};

}  // namespace nw
