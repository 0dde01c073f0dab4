// The advert SDK's state: what the game has made and asked for (banners, interstitials, loads,
// shows), what the backend has filled them with, and every call the game made, so a test can
// tell a scene that never touched the SDK. The engine owns one and installs it with
// Current<AdsState>; the advert module fills and closes, the interface draws what is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/ad_creative.h"
#include "platform/ads.h"

namespace nw {

enum class AdLoad { Idle, Loading, Loaded, Failed };

struct BannerAd {
    uint64_t id = 0;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    AdLoad load = AdLoad::Idle;
    int loadSerial = 0;  // rises with every LoadAd: a newer request replaces one under way
    int loadsAsked = 0;
    bool hidden = false;
    AdCreative creative;  // what it shows once loaded (kept while a newer load runs)
};

struct InterstitialSlot {
    uint64_t id = 0;
    std::string adUnitId;
    AdLoad load = AdLoad::Idle;
    int loadSerial = 0;
    int loadsAsked = 0;
    bool showing = false;
    double shownAt = -1;     // real time it appeared (set by the module at its next step)
    double closableAt = -1;  // real time from which the player may close it
    bool released = false;   // its handle let go while it was showing: it goes when closed
    int shows = 0;
    AdCreative creative;
};

class AdsState {
public:
    static constexpr size_t kMaxBanners = 4;

    uint64_t NextId() { return nextId_++; }
    BannerAd* Banner(uint64_t id);
    InterstitialSlot* Interstitial(uint64_t id);
    // Adds a banner, letting the oldest go beyond kMaxBanners.
    BannerAd& AddBanner(BannerAd banner);
    void RemoveBanner(uint64_t id);
    void RemoveInterstitial(uint64_t id);
    // The interstitial on the screen, or nullptr.
    const InterstitialSlot* Showing() const;
    InterstitialSlot* Showing();

    int calls = 0;  // every call the game made of the SDK
    bool initialised = false;
    std::vector<std::function<void(const InitializationStatus&)>> pendingInit;
    std::vector<BannerAd> banners;  // oldest first
    std::vector<InterstitialSlot> interstitials;
    std::string backend = "house";  // which backend fills adverts (set by the module)
    int clicks = 0;                 // clicks that opened an advert's address

private:
    uint64_t nextId_ = 1;
};

}  // namespace nw
