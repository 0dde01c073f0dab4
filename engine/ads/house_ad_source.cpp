/*
 * Picks a creative at the moment of the request and queues the answer; the next poll hands it to
 * the callback unless a cancel removes it first.
 */
#include "engine/ads/house_ad_source.h"

#include <algorithm>

namespace nw {

void HouseAdSource::Request(const AdSlotRequest& r) {
    const auto want = r.format == AdFormat::Banner ? HouseCreative::Format::banner : HouseCreative::Format::interstitial;
    size_t& turn = turn_[r.format == AdFormat::Banner ? 0 : 1];
    const HouseCreative* pick = nullptr;
    // At most one lap, so an empty list or one without the format ends with null. For banner,
    // interstitial, banner, the turn skips index 1.
    for (size_t tried = 0; tried < creatives_.size() && !pick; ++tried) {
        const HouseCreative* c = creatives_[turn++ % creatives_.size()];
        if (c && c->format == want) pick = c;
    }
    answers_.push_back({r.slot, pick});
}

void HouseAdSource::Cancel(uint64_t slot) {
    std::erase_if(answers_, [slot](const Answer& a) { return a.slot == slot; });
}

void HouseAdSource::Poll(const Done& done) {
    std::vector<Answer> answers;
    // Swapped out first, so a request made inside the callback waits for the next poll.
    answers.swap(answers_);
    for (const Answer& a : answers) {
        AdCreative c;
        if (a.creative) {
            c.house = a.creative;
            c.clickUrl = a.creative->clickUrl;
        }
        done(a.slot, a.creative != nullptr, std::move(c));
    }
}

}  // namespace nw
