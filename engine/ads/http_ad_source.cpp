/*
 * Fetches each advert in two transfers tracked by one pending entry: first a small JSON answer,
 * then the PNG it names. A request only queues a transfer; the polls that follow look at its
 * state, start the second transfer and finally report a filled or unfilled slot. An entry holds
 * one transfer at a time, which is abandoned whenever the entry moves on, is cancelled or is
 * destroyed.
 */
#include "engine/ads/http_ad_source.h"

#include <algorithm>

#include "engine/ads/png_decoder.h"
#include "engine/core/json_value.h"

namespace nw {

namespace {

// Percent-encodes a query value so characters such as '&' can't end it early: "a b" becomes
// "a%20b". Reading the bytes as unsigned keeps both hex indexes within 0 to 15, even for UTF-8
// bytes above 127.
std::string Escaped(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

HttpAdSource::~HttpAdSource() {
    for (const Pending& p : pending_) requests_.Abandon(p.transfer);
}

std::string HttpAdSource::AnswerAddress(const AdSlotRequest& r) const {
    std::string base = server_;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/ad?unit=" + Escaped(r.adUnitId) +
           "&format=" + (r.format == AdFormat::Banner ? "banner" : "interstitial") +
           "&width=" + std::to_string(r.size.width) + "&height=" + std::to_string(r.size.height);
}

bool HttpAdSource::ReadAnswer(const std::string& body, std::string& image, std::string& click) {
    Value doc;
    std::string error;
    if (!ParseJson(body, doc, error) || !doc.IsObject()) return false;
    const Value* i = doc.Find("image");
    const Value* c = doc.Find("click");
    // The picture is required and the click optional; on failure neither output is written.
    if (!i || !i->IsString() || !IsFetchableAddress(i->AsString())) return false;
    image = i->AsString();
    // A click that would open anything but a web address is dropped; the picture still shows.
    click = c && c->IsString() && IsFetchableAddress(c->AsString()) ? c->AsString() : std::string();
    return true;
}

void HttpAdSource::Request(const AdSlotRequest& r) {
    // Keeps one entry per slot: asking again drops the earlier request and its transfer.
    Cancel(r.slot);
    pending_.push_back({r.slot, requests_.Queue(AnswerAddress(r), kMaxAnswerBytes), false, {}});
}

void HttpAdSource::Cancel(uint64_t slot) {
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.slot != slot) return false;
        requests_.Abandon(p.transfer);
        return true;
    });
}

bool HttpAdSource::Advance(Pending& p, bool& filled, AdCreative& creative) {
    const HttpTransfer* t = requests_.Find(p.transfer);
    // A transfer that can no longer be found counts as finished without a fill, so its entry can't
    // wait forever.
    if (t && t->state != HttpTransfer::State::Done) return false;
    filled = false;
    if (!t || !t->succeeded) {
        requests_.Abandon(p.transfer);
        return true;  // no fill: an error, no answer, or an empty one (204)
    }
    if (!p.fetchingImage) {
        std::string image;
        const bool ok = t->status == 200 && ReadAnswer(t->body, image, p.click);
        requests_.Abandon(p.transfer);
        if (!ok) return true;
        // The same entry now follows the image transfer; its click address stays in the entry
        // until the picture is decoded.
        p.transfer = requests_.Queue(image, kMaxImageBytes);
        p.fetchingImage = true;
        return false;
    }
    auto picture = std::make_shared<PixelBuffer>();
    std::string problem;
    filled = DecodePng(t->body, kMaxImageSide, *picture, problem);
    requests_.Abandon(p.transfer);
    if (filled) {
        creative.image = std::move(picture);
        creative.clickUrl = p.click;
    }
    return true;
}

void HttpAdSource::Poll(const Done& done) {
    for (size_t i = 0; i < pending_.size();) {
        bool filled = false;
        AdCreative creative;
        if (!Advance(pending_[i], filled, creative)) {
            ++i;
            continue;
        }
        const uint64_t slot = pending_[i].slot;
        // The slot is copied and the entry erased before the callback, which may itself request or
        // cancel. The index stays put because the next entry has moved into its place.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        done(slot, filled, std::move(creative));
    }
}

}  // namespace nw
