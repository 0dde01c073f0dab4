// The advert backend: an engine module that, at the input step, completes the SDK's
// initialisation, hands new loads to the chosen source (house, http or none) and writes its
// answers back; after the game's Update it closes a shown interstitial when the player asks.
#pragma once

#include <memory>
#include <vector>

#include "engine/ads/ad_source.h"
#include "engine/ads/ads_settings.h"
#include "engine/ads/ads_state.h"
#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/net/http_requests.h"

namespace nw {

// What the advert backend reads and writes.
struct AdsLinks {
    AdsState& ads;             // the game's adverts: filled, shown and closed here
    HttpRequests& http;        // the http backend's requests
    const AssetLibrary& assets;  // the settings ("ads") and our own creatives
    const Clock& clock;        // how long an interstitial has shown (real time)
    const InputState& input;   // the buttons and touches that close it
    Log& log;
};

class AdsModule : public EngineModule {
public:
    // `settings` nullptr: the "ads" asset of the game, else the defaults.
    explicit AdsModule(AdsLinks links, const AdsSettings* settings = nullptr);

    void PollInput() override;
    void Update(float dt) override;
    const AdSource& Source() const { return *source_; }

private:
    struct InFlight {
        uint64_t slot;
        int serial;
    };
    void CompleteInitialisation();
    void SendLoads();
    void TakeAnswers();
    void CloseOnRequest();
    // The slot's current load serial, or -1 when the slot is gone or not loading.
    int LoadingSerial(uint64_t slot) const;

    AdsLinks links_;
    AdsSettings settings_;
    std::unique_ptr<AdSource> source_;
    std::vector<InFlight> inFlight_;
};

}  // namespace nw
