// The HTTP requests the game has asked for and their answers: the state the platform's
// HttpRequest handles read and the network backend (NetModule) fills. The engine owns one and
// installs it with Current<HttpRequests>; without a network backend requests stay queued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nw {

// What every transfer is held to. A body over `maxBodyBytes` fails the request.
struct HttpLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxBodyBytes = 64 * 1024;  // a version number is a few bytes
    long maxRedirects = 3;
};

struct HttpTransfer {
    enum class State { Queued, Running, Done };
    uint64_t id = 0;
    std::string url;
    size_t maxBodyBytes = 0;
    State state = State::Queued;
    bool abandoned = false;  // the handle let go while the backend still held the transfer
    bool succeeded = false;
    int status = 0;
    std::string body;   // only when succeeded
    std::string error;  // only when failed
};

class HttpRequests {
public:
    // Queues a GET; `maxBodyBytes` 0 takes the limits' default. An address that is not plain
    // http or https is done and failed at once. Ids are unique across every engine of the
    // process, so a handle outliving its engine never touches another's request.
    uint64_t Queue(std::string_view url, size_t maxBodyBytes = 0);
    // The transfer of `id`, or nullptr when it was never made or has been let go.
    const HttpTransfer* Find(uint64_t id) const;
    // The asker let go: a transfer the backend holds is marked for it to abort, any other goes.
    void Abandon(uint64_t id);

    // ---- for the network backend ----
    HttpTransfer* FindMutable(uint64_t id);
    // Every transfer, oldest first; stable addresses.
    const std::vector<std::unique_ptr<HttpTransfer>>& Transfers() const { return transfers_; }
    void Finish(HttpTransfer& t, bool succeeded, int status, std::string body, std::string error);
    // Drops what the backend has aborted for abandoned handles.
    void Erase(uint64_t id);

    // Transfers queued or running, abandoned ones included until the backend drops them: a
    // request that leaks shows here.
    size_t Pending() const;
    size_t Count() const { return transfers_.size(); }
    HttpLimits limits;

private:
    std::vector<std::unique_ptr<HttpTransfer>> transfers_;
};

// Whether `url` is an address a request may fetch: http or https, a host, no spaces or
// control characters. Redirects are held to the same schemes by the backend.
bool IsFetchableAddress(std::string_view url);

}  // namespace nw
