#include "services/ads_manager.h"

#include "platform/application.h"

namespace nw {

void AdsManager::Awake() {
    Scene::DontDestroyOnLoad(GetGameObject());
    // Nothing waits for the initialisation: adverts may be made and loaded before it completes.
    MobileAds::Initialize([](const InitializationStatus&) {});
    vad = InterstitialAd(videoId);
}

void AdsManager::Update() {
    if (Application::ActiveSceneBuildIndex() != 0) return;
    // Back at the title: the match is over, so this is the moment for its interstitial.
    if (vad.IsLoaded()) SetVideoAd();
    Scene::Destroy(GetGameObject());
}

void AdsManager::OnDestroy() {
    // One on the screen stays until the player closes it.
    vad.Destroy();
}

void AdsManager::ShowBanner() {
    const AdRequest request = AdRequest::Builder().Build();
    bv = BannerView(bannerId, AdSize::Banner(), bannerPosition);
    bv.LoadAd(request);
}

void AdsManager::ShowVideo() {
    const AdRequest request = AdRequest::Builder().Build();
    vad.LoadAd(request);
    LoadVideoAd();
}

void AdsManager::LoadVideoAd() {
    // No limit and nothing at the end: a failed load keeps it waiting until a later load
    // succeeds or the manager goes.
    WaitUntil([this] { return vad.IsLoaded(); }, [] {});
}

void AdsManager::SetVideoAd() { vad.Show(); }

void AdsManager::Reflect(TypeBuilder<AdsManager>& t) {
    NW_FIELD(t, bannerId);
    NW_FIELD(t, videoId);
    NW_FIELD(t, bannerPosition);
    NW_METHOD(t, ShowBanner);
    NW_METHOD(t, ShowVideo);
}

}  // namespace nw
