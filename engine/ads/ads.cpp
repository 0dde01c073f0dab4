// The advert SDK's calls (platform/ads.h): each records what the game asked in the engine's
// AdsState; the advert module does the loading, the showing and the closing.
#include "platform/ads.h"

#include "engine/ads/ads_state.h"
#include "engine/core/current.h"

namespace nw {

namespace {
// Each use adds one to `calls`, so a method takes the reference once and reuses it; asking twice
// would count one game call as two.
AdsState& State() {
    AdsState& s = Current<AdsState>::Require("advert SDK");
    ++s.calls;
    return s;
}
// A handle's advert without counting a call (the handle's own queries).
AdsState* Quiet() { return Current<AdsState>::Get(); }
}  // namespace

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdsState& s = State();
    // An empty callback becomes one that does nothing, because CompleteInitialisation calls each
    // entry unchecked and an empty std::function throws. It is still queued: a queue with
    // something in it is what sets `initialised`.
    s.pendingInit.push_back(onComplete ? std::move(onComplete) : [](const InitializationStatus&) {});
}

bool MobileAds::IsFullScreenAdShowing() {
    const AdsState* s = Quiet();
    return s && s->Showing();
}

BannerView::BannerView(std::string_view adUnitId, AdSize size, AdPosition position) {
    AdsState& s = State();
    BannerAd b;
    b.id = s.NextId();
    b.adUnitId = std::string(adUnitId);
    b.size = size;
    b.position = position;
    // Only the id is kept, since the vector moves its banners as it grows or drops the oldest.
    // With four banners held, a fifth pushes out the first, whose handle then finds nothing.
    id_ = s.AddBanner(std::move(b)).id;
}

void BannerView::LoadAd(const AdRequest&) {
    AdsState& s = State();
    if (BannerAd* b = s.Banner(id_)) {
        b->load = AdLoad::Loading;
        // The new serial makes a request under way stale: SendLoads cancels it and sends this one.
        ++b->loadSerial;
        ++b->loadsAsked;
    }
}

void BannerView::Show() {
    if (BannerAd* b = State().Banner(id_)) b->hidden = false;
}

void BannerView::Hide() {
    if (BannerAd* b = State().Banner(id_)) b->hidden = true;
}

void BannerView::Destroy() {
    // Ids start at 1, so 0 marks a handle already destroyed; a second Destroy neither acts nor
    // counts as a call.
    if (id_ == 0) return;
    State().RemoveBanner(id_);
    id_ = 0;
}

bool BannerView::IsLoaded() const {
    AdsState* s = Quiet();
    const BannerAd* b = s ? s->Banner(id_) : nullptr;
    // Asks about the creative, not `load`, so a banner stays loaded while it reloads or after a
    // reload fails.
    return b && !b->creative.Empty();
}

InterstitialAd::InterstitialAd(std::string_view adUnitId) {
    AdsState& s = State();
    InterstitialSlot i;
    i.id = s.NextId();
    i.adUnitId = std::string(adUnitId);
    s.interstitials.push_back(std::move(i));
    id_ = s.interstitials.back().id;
}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (InterstitialSlot* i = State().Interstitial(id_)) {
        i->load = AdLoad::Loading;
        ++i->loadSerial;
        ++i->loadsAsked;
    }
}

bool InterstitialAd::IsLoaded() const {
    AdsState* s = Quiet();
    const InterstitialSlot* i = s ? s->Interstitial(id_) : nullptr;
    return i && i->load == AdLoad::Loaded;
}

void InterstitialAd::Show() {
    AdsState& s = State();
    InterstitialSlot* i = s.Interstitial(id_);
    // One interstitial at most is on the screen; a show asked for meanwhile is dropped, not
    // queued.
    if (!i || i->load != AdLoad::Loaded || s.Showing()) return;
    // Shown once per load: the next show needs a new load.
    i->load = AdLoad::Idle;
    i->showing = true;
    // A negative time tells CloseOnRequest to start timing this show at its next pass.
    i->shownAt = -1;
    ++i->shows;
}

bool InterstitialAd::IsShowing() const {
    AdsState* s = Quiet();
    const InterstitialSlot* i = s ? s->Interstitial(id_) : nullptr;
    return i && i->showing;
}

void InterstitialAd::Destroy() {
    if (id_ == 0) return;
    AdsState& s = State();
    if (InterstitialSlot* i = s.Interstitial(id_)) {
        // An advert on the screen outlives its handle; CloseOnRequest removes the slot once the
        // player closes it.
        if (i->showing) i->released = true;
        else s.RemoveInterstitial(id_);
    }
    id_ = 0;
}

}  // namespace nw
