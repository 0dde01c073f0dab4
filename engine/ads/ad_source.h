// Where adverts come from: a backend fills a slot (a banner or an interstitial) with a creative,
// or says it has none. Requests are answered through Poll, never inside Request, so every
// backend reports on the main loop at the same step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_creative.h"
#include "platform/ads.h"

namespace nw {

enum class AdFormat { Banner, Interstitial };

struct AdSlotRequest {
    uint64_t slot = 0;
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdSize size;  // the banner's size, or the screen's for an interstitial
};

class AdSource {
public:
    virtual ~AdSource() = default;
    virtual const char* Name() const = 0;
    virtual void Request(const AdSlotRequest& request) = 0;
    // Forgets a request (the slot went or asked again); its answer never comes.
    virtual void Cancel(uint64_t slot) = 0;
    // `done(slot, filled, creative)` for every request answered since the last poll.
    using Done = std::function<void(uint64_t slot, bool filled, AdCreative creative)>;
    virtual void Poll(const Done& done) = 0;
};

// The `none` backend: every request is answered with no advert.
class NoAdSource : public AdSource {
public:
    const char* Name() const override { return "none"; }
    void Request(const AdSlotRequest& r) override { answered_.push_back(r.slot); }
    void Cancel(uint64_t slot) override { std::erase(answered_, slot); }
    void Poll(const Done& done) override {
        std::vector<uint64_t> answered;
        answered.swap(answered_);
        for (uint64_t s : answered) done(s, false, {});
    }

private:
    std::vector<uint64_t> answered_;
};

}  // namespace nw
