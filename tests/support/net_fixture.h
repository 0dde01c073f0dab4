// The headless engine with its network backend, and a local server to talk to: for the HTTP
// client and whatever is built on it. Frames run as fast as they can while a test waits for the
// network, up to a limit of wall-clock time; the slowest frame of the wait is kept for reports.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/net/net_module.h"
#include "support/engine_fixture.h"
#include "support/test_http_server.h"

namespace nw::test {

class NetTest : public EngineTest {
protected:
    using EngineTest::EngineTest;

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.Running());
        InstallNet();
    }
    void InstallNet() { net = &engine->AddModule(std::make_unique<NetModule>(NetLinksOf(*engine))); }

    // Runs frames until `done` holds or `wallSeconds` have passed; whether it held.
    bool FramesUntil(const std::function<bool()>& done, double wallSeconds = 20) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(wallSeconds)) return false;
            RunTimedFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    void RunTimedFrame() {
        const auto t0 = std::chrono::steady_clock::now();
        engine->RunFrame();
        slowestFrameMs = std::max(slowestFrameMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++framesRun;
    }

    TestHttpServer server;
    NetModule* net = nullptr;
    double slowestFrameMs = 0;
    int framesRun = 0;
};

}  // namespace nw::test
