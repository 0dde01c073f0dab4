// The `house` backend: our own creatives shipped in the game folder, taken in turn for each
// request of their format. No network.
#pragma once

#include <vector>

#include "engine/ads/ad_source.h"

namespace nw {

class HouseAdSource : public AdSource {
public:
    explicit HouseAdSource(std::vector<const HouseCreative*> creatives) : creatives_(std::move(creatives)) {}
    const char* Name() const override { return "house"; }
    void Request(const AdSlotRequest& r) override;
    void Cancel(uint64_t slot) override;
    void Poll(const Done& done) override;

private:
    struct Answer {
        uint64_t slot;
        const HouseCreative* creative;
    };
    std::vector<const HouseCreative*> creatives_;
    std::vector<Answer> answers_;
    size_t turn_[2] = {0, 0};  // the next creative of each format
};

}  // namespace nw
