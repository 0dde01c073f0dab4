// A headless engine for tests: the game's types registered, an in-memory preference store, a
// fixed 1/60 s step, and helpers to load a scene from JSON text and run frames.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/app/backends.h"
#include "engine/app/engine.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "game/game_types.h"
#include "platform/audio.h"

namespace nw::test {

// What easing by `rate` per second at the fixed 1/60 s step leaves of a gap after `frames` frames.
inline double EaseRemaining(double rate, int frames) { return std::pow(1.0 - rate / 60.0, frames); }

// The small project under tests/fixtures/game: the layers, one mixer "Main" with its groups, a
// few clips and the real difficulty cards.
inline std::string FixtureGameDir() { return std::string(NW_TEST_FIXTURES) + "/game"; }

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(std::string gameDir = FixtureGameDir()) : gameDir_(std::move(gameDir)) {}

    void SetUp() override {
        RegisterGameTypes();
        static int runs = 0;
        navMeshCache = ::testing::TempDir() + "nightwood-navmesh-" + std::to_string(::getpid()) + "-" +
                       std::to_string(++runs);
        StartEngine();
    }
    // A fresh engine on the same game folder and navigation mesh cache (the game started again).
    void StartEngine() {
        engine.reset();
        EngineOptions o;
        o.gameDir = gameDir_;
        o.headless = true;
        o.echoLog = false;
        engine = std::make_unique<Engine>(o);
        simulation = InstallSimulation(*engine, navMeshCache);
        std::vector<std::string> problems;
        ASSERT_TRUE(engine->LoadProject(problems)) << (problems.empty() ? "" : problems.front());
    }
    void TearDown() override {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(navMeshCache, ec);
    }

    // Loads `json` as the current scene; fails the test with the loader's message otherwise.
    void LoadScene(std::string_view json, std::string_view name = "test") {
        std::string problem;
        ASSERT_TRUE(engine->LoadSceneFromText(name, json, problem)) << problem;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    // Runs frames until `seconds` of game time (at the fixed step) have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // The frame numbers in which `source` started a one-shot during the next `frames` frames.
    std::vector<int> OneShotFrames(AudioSource& source, int frames) {
        std::vector<int> at;
        for (int i = 0; i < frames; ++i) {
            const int before = source.OneShotCount();
            Frames(1);
            if (source.OneShotCount() > before) at.push_back(engine->GetClock().frameCount);
        }
        return at;
    }

    template <class T>
    T* Get(std::string_view path) {
        GameObject* o = engine->GetWorld().Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    GameObject* Object(std::string_view path) { return engine->GetWorld().Find(path); }
    // How many lines of the engine's log hold `text`.
    int LogLinesWith(std::string_view text) const {
        int n = 0;
        for (const std::string& line : engine->GetLog().Lines()) n += line.find(text) != std::string::npos;
        return n;
    }

    std::string gameDir_;
    std::string navMeshCache;  // a folder of this test's own
    std::unique_ptr<Engine> engine;
    Simulation simulation;  // the engine's physics, navigation and animation modules
};

}  // namespace nw::test
