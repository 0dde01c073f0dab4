// The network backend: an engine module that drives the queued HTTP requests on libcurl's multi
// interface once a frame, at the input step, without ever waiting: new transfers are started,
// the running ones advanced as far as their sockets allow, finished ones written back, and those
// whose handles let go are aborted. libcurl is loaded at the run's first request.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/net/http_requests.h"

namespace nw {

struct CurlApi;

// What the network backend reads and writes.
struct NetLinks {
    HttpRequests& requests;  // asked for by the game; answers written back
    Log& log;
};

struct NetOptions {
    int maxRunning = 8;  // transfers at once; the rest wait their turn in order
};

class NetModule : public EngineModule {
public:
    NetModule(NetLinks links, NetOptions options = {});
    ~NetModule() override;
    NetModule(const NetModule&) = delete;
    NetModule& operator=(const NetModule&) = delete;

    void PollInput() override;
    // Transfers held by libcurl right now.
    size_t Running() const { return active_.size(); }

private:
    struct Active;
    bool Start();
    void FailQueued();
    void StartQueued();
    void Collect();
    void DropAbandoned();
    void Remove(size_t index);

    NetLinks links_;
    NetOptions options_;
    const CurlApi* curl_ = nullptr;
    bool started_ = false;
    void* multi_ = nullptr;  // CURLM
    std::vector<std::unique_ptr<Active>> active_;
};

}  // namespace nw
