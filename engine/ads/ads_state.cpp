#include "engine/ads/ads_state.h"

#include <algorithm>

namespace nw {

BannerAd* AdsState::Banner(uint64_t id) {
    for (auto& b : banners) {
        if (b.id == id) return &b;
    }
    return nullptr;
}

InterstitialSlot* AdsState::Interstitial(uint64_t id) {
    for (auto& i : interstitials) {
        if (i.id == id) return &i;
    }
    return nullptr;
}

BannerAd& AdsState::AddBanner(BannerAd banner) {
    // The game never destroys a banner: without a bound every visit to a scene with one would
    // add another for the rest of the session.
    while (banners.size() >= kMaxBanners) banners.erase(banners.begin());
    banners.push_back(std::move(banner));
    return banners.back();
}

void AdsState::RemoveBanner(uint64_t id) {
    std::erase_if(banners, [id](const BannerAd& b) { return b.id == id; });
}

void AdsState::RemoveInterstitial(uint64_t id) {
    std::erase_if(interstitials, [id](const InterstitialSlot& i) { return i.id == id; });
}

const InterstitialSlot* AdsState::Showing() const {
    for (const auto& i : interstitials) {
        if (i.showing) return &i;
    }
    return nullptr;
}

InterstitialSlot* AdsState::Showing() {
    for (auto& i : interstitials) {
        if (i.showing) return &i;
    }
    return nullptr;
}

}  // namespace nw
