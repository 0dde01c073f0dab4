// The `http` backend: creatives from an ad server over the HTTP client, with the small protocol
// described in engine/ads/README.md: one request per slot, answered with the address of a PNG
// and a click address; then the PNG, decoded with libpng.
#pragma once

#include <string>
#include <vector>

#include "engine/ads/ad_source.h"
#include "engine/net/http_requests.h"

namespace nw {

class HttpAdSource : public AdSource {
public:
    static constexpr size_t kMaxAnswerBytes = 4 * 1024;
    static constexpr size_t kMaxImageBytes = 1024 * 1024;
    static constexpr int kMaxImageSide = 2048;

    // `server`: the ad server's base address, e.g. "https://ads.example.org/v1".
    HttpAdSource(HttpRequests& requests, std::string server) : requests_(requests), server_(std::move(server)) {}
    ~HttpAdSource() override;
    const char* Name() const override { return "http"; }
    void Request(const AdSlotRequest& r) override;
    void Cancel(uint64_t slot) override;
    void Poll(const Done& done) override;

    // The address asked for a slot (the protocol's first request).
    std::string AnswerAddress(const AdSlotRequest& r) const;
    // Reads the server's answer; false when it is not one (no picture, addresses that are not
    // http or https).
    static bool ReadAnswer(const std::string& body, std::string& image, std::string& click);

private:
    struct Pending {
        uint64_t slot = 0;
        uint64_t transfer = 0;
        bool fetchingImage = false;
        std::string click;
    };
    // Advances one request; true when it is answered (`filled` and `creative` say how).
    bool Advance(Pending& p, bool& filled, AdCreative& creative);

    HttpRequests& requests_;
    std::string server_;
    std::vector<Pending> pending_;
};

}  // namespace nw
