/*
 * Carries each load from the shared AdsState to the one AdSource picked at construction, and
 * brings the answer back. PollInput finishes initialisation, sends loads, then takes answers, so a
 * source that answers at once, like NoAdSource, settles a load in the step that sent it. A load is
 * known by its slot and serial, and the in-flight list pairs the two so that answers to replaced
 * or removed requests are dropped. Update works at the other end, timing the shown interstitial
 * and closing it.
 */
#include "engine/ads/ads_module.h"

#include <algorithm>
#include <exception>

#include "engine/ads/house_ad_source.h"
#include "engine/ads/http_ad_source.h"

namespace nw {

namespace {
// An interstitial is asked for at a 16:9 screen in density-independent pixels; it is drawn
// fitted to the real one.
constexpr AdSize kInterstitialSize{1280, 720};
}  // namespace

AdsModule::AdsModule(AdsLinks links, const AdsSettings* settings) : links_(links) {
    if (!settings) settings = links_.assets.Find<AdsSettings>("ads");
    // Copied, so later changes to the asset do not reach this module; the creatives it lists are
    // still shared by pointer and must outlive it.
    if (settings) settings_ = *settings;
    switch (settings_.backend) {
        case AdsSettings::Backend::house: {
            std::vector<const HouseCreative*> creatives(settings_.houseCreatives.begin(), settings_.houseCreatives.end());
            source_ = std::make_unique<HouseAdSource>(std::move(creatives));
            break;
        }
        case AdsSettings::Backend::http:
            if (IsFetchableAddress(settings_.serverUrl)) {
                source_ = std::make_unique<HttpAdSource>(links_.http, settings_.serverUrl);
            } else {
                links_.log.Write(Log::Level::Error, "adverts: the http backend needs a plain http or https serverUrl; no adverts will show");
                // A source is needed even here: it is used without a null check, and this one
                // makes loads fail instead of staying Loading for ever.
                source_ = std::make_unique<NoAdSource>();
            }
            break;
        case AdsSettings::Backend::none:
            source_ = std::make_unique<NoAdSource>();
            break;
    }
    links_.ads.backend = source_->Name();
}

void AdsModule::PollInput() {
    CompleteInitialisation();
    SendLoads();
    TakeAnswers();
}

void AdsModule::Update(float) { CloseOnRequest(); }

void AdsModule::CompleteInitialisation() {
    if (links_.ads.pendingInit.empty()) return;
    links_.ads.initialised = true;
    // Taken out before the calls: a callback that calls Initialize again adds to the emptied list
    // and is answered next step, instead of growing the vector being walked.
    auto callbacks = std::move(links_.ads.pendingInit);
    links_.ads.pendingInit.clear();
    const InitializationStatus status{true, source_->Name()};
    for (auto& callback : callbacks) {
        try {
            callback(status);
        } catch (const std::exception& e) {
            links_.log.Write(Log::Level::Error, std::string("adverts: an initialisation callback threw: ") + e.what());
        }
    }
}

// Banners and interstitials draw ids from one counter, so a slot number matches one of them at
// most. LoadAd raises the serial to 1 or more, so -1 never equals a sent one.
int AdsModule::LoadingSerial(uint64_t slot) const {
    for (const BannerAd& b : links_.ads.banners) {
        if (b.id == slot) return b.load == AdLoad::Loading ? b.loadSerial : -1;
    }
    for (const InterstitialSlot& i : links_.ads.interstitials) {
        if (i.id == slot) return i.load == AdLoad::Loading ? i.loadSerial : -1;
    }
    return -1;
}

void AdsModule::SendLoads() {
    // Requests whose slot went, or asked again, are forgotten first.
    std::erase_if(inFlight_, [this](const InFlight& f) {
        // Say a banner is sent with serial 1 and asks again before the answer: its serial is now
        // 2, so the entry is cancelled and erased here. Left in place, it would make `send` skip
        // the new request.
        if (LoadingSerial(f.slot) == f.serial) return false;
        source_->Cancel(f.slot);
        return true;
    });
    auto send = [this](uint64_t slot, int serial, AdSlotRequest request) {
        // A slot stays Loading for as many frames as the answer takes; this check keeps it from
        // being requested again in each.
        for (const InFlight& f : inFlight_) {
            if (f.slot == slot) return;
        }
        source_->Request(request);
        inFlight_.push_back({slot, serial});
    };
    for (const BannerAd& b : links_.ads.banners) {
        if (b.load == AdLoad::Loading) send(b.id, b.loadSerial, {b.id, AdFormat::Banner, b.adUnitId, b.size});
    }
    for (const InterstitialSlot& i : links_.ads.interstitials) {
        if (i.load == AdLoad::Loading) {
            send(i.id, i.loadSerial, {i.id, AdFormat::Interstitial, i.adUnitId, kInterstitialSize});
        }
    }
}

void AdsModule::TakeAnswers() {
    source_->Poll([this](uint64_t slot, bool filled, AdCreative creative) {
        auto f = std::find_if(inFlight_.begin(), inFlight_.end(), [slot](const InFlight& x) { return x.slot == slot; });
        if (f == inFlight_.end()) return;
        // Compared before the erase, which invalidates `f`.
        const bool current = LoadingSerial(slot) == f->serial;
        inFlight_.erase(f);
        if (!current) return;
        const AdLoad result = filled ? AdLoad::Loaded : AdLoad::Failed;
        if (BannerAd* b = links_.ads.Banner(slot)) {
            b->load = result;
            if (filled) b->creative = std::move(creative);  // a failed reload keeps the advert it showed
        } else if (InterstitialSlot* i = links_.ads.Interstitial(slot)) {
            i->load = result;
            // Unlike a banner, a failed interstitial drops its old creative; it could not be shown
            // again without a successful load anyway.
            i->creative = filled ? std::move(creative) : AdCreative{};
        }
    });
}

void AdsModule::CloseOnRequest() {
    InterstitialSlot* shown = links_.ads.Showing();
    if (!shown) return;
    const double now = links_.clock.realtime;
    // The first pass after Show only starts the clock, so the press that opened the advert cannot
    // also close it, even with no delay set. At time 10 with a delay of 3, it can be closed from
    // 13.
    if (shown->shownAt < 0) {
        shown->shownAt = now;
        shown->closableAt = now + settings_.closableAfter;
        return;
    }
    if (now < shown->closableAt) return;
    bool asked = false;
    for (const std::string& button : settings_.closeButtons) asked = asked || links_.input.ButtonDown(button);
    for (const Touch& t : links_.input.Touches()) asked = asked || t.phase == TouchPhase::Began;
    if (!asked) return;
    shown->showing = false;
    // Its handle is gone, so nothing else would remove the slot. `shown` dangles after this.
    if (shown->released) links_.ads.RemoveInterstitial(shown->id);
}

}  // namespace nw
