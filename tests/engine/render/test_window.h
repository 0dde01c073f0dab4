// A plain window of the drawing backend for a test engine, on the process's private display.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/backends.h"
#include "support/engine_fixture.h"

namespace nw::test {

// The backend drawing `engine`'s scene into a `width` x `height` window, added to its modules;
// nullptr (with the test failed) when it does not run.
inline RenderModule* AddTestWindow(Engine& engine, const Simulation& simulation, int width, int height) {
    RenderOptions o;
    o.width = width;
    o.height = height;
    o.fullScreen = false;
    auto module = std::make_unique<RenderModule>(RenderLinksOf(engine, simulation.animation), o);
    if (!module->Running()) {
        ADD_FAILURE() << module->Problem();
        return nullptr;
    }
    return &engine.AddModule(std::move(module));
}

}  // namespace nw::test
