// HTTP: one GET whose response body is read as text, observed from the main loop (the version
// check polls it from a waiting sequence). Implemented by engine/net/ on libcurl's multi
// interface, driven once per frame so that no frame ever waits on the network.
//
// What every request gets, whoever asks: http and https only (also after a redirect), at most
// three redirects, TLS certificates and host names verified, a connect time-out of 10 s and a
// whole-transfer time-out of 30 s, and a body of at most 64 KiB (a larger one fails the request).
// The proxy comes from the environment, as curl reads it (http_proxy, https_proxy, no_proxy).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nw {

// A handle on one GET. It owns the transfer: destroying or resetting the handle (a component
// that holds one goes with its scene) aborts a transfer still running, and its answer is never
// used. Move-only.
class HttpRequest {
public:
    HttpRequest() = default;  // no request: done, failed, empty
    ~HttpRequest();
    HttpRequest(HttpRequest&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Starts a GET of `url`. An address that is not plain http or https fails at once.
    static HttpRequest Get(std::string_view url);

    // Completed, successfully or not.
    bool IsDone() const;
    // A 2xx answer whose whole body arrived within the limits.
    bool Succeeded() const;
    // The body of a request that succeeded; empty while running and after any failure (an error
    // page, a cut connection, a body over the limit).
    const std::string& Text() const;
    // The last HTTP status received (after redirects), 0 when none arrived.
    int ResponseCode() const;
    // Why the request failed, for the log; empty while running and after success.
    const std::string& Error() const;
    // Lets go of the request (aborting it); the handle then holds none.
    void Reset();
    bool Holds() const { return id_ != 0; }

private:
    explicit HttpRequest(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

}  // namespace nw
