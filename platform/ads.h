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
#include <vector>

#include "platform/field_codecs.h"
#include "platform/scene.h"
#include "platform/ui.h"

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
// Whether a full-screen advert covers the screen. While one does, the game beneath must take no
// press or tap as its own (on a phone the advert's view has them, the one that closes it too).
// A question, not a call: it is not counted among the game's calls of the SDK.
bool IsFullScreenAdShowing();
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

namespace nw {

template <class T>
class TypeBuilder;

// Where a scene shows the SDK's adverts: interface widgets laid out in the scene (the game keeps
// them in the template "adverts"), filled every frame from what the SDK shows. Each entry of
// `banners` shows one loaded, unhidden banner, the newest first, docked at the banner's position
// at its size in canvas units (so the canvas's scaler, and with it the UI scale, sizes it);
// `interstitial` covers the screen while one is shown. Each of those rectangles' objects has the
// children "Headline" and "Body" (labels: our own creatives' words, on the object's Image) and
// "Picture" (a RawImage: a served picture); the interstitial's child "Close" shows once it can be
// closed. Scenes without a surface show no advert: the match never does, so an advert never
// covers the note counter or the touch controls; the banners' canvas sorts under the scene's own.
// Our creatives speak the language whose index the preference `languageKey` holds (their words
// at that index, else their own `headline` and `body`), and follow it when it changes. A banner's
// position is a corner of the screen in either interface direction; its words mirror with it.
class AdvertSurface : public Component {
public:
    std::vector<Ref<RectTransform>> banners;
    Ref<RectTransform> interstitial;
    std::string languageKey;  // an integer preference; empty: our creatives' own words

    // For a banner's button: opens the address of the advert shown at `slot` of `banners`.
    void ClickBanner(int slot);
    // For the interstitial's button: opens its advert's address.
    void ClickInterstitial();

    void LateUpdate() override;
    static void Reflect(TypeBuilder<AdvertSurface>& t);

private:
    struct Shown {
        uint64_t advert = 0;        // the banner or interstitial shown, 0 for none
        const void* creative = nullptr;
        AdPosition position = AdPosition::Top;
        int language = -1;
        LayoutDirection direction = LayoutDirection::LeftToRight;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shownBanners_;
    Shown shownInterstitial_;
};

}  // namespace nw
