// `--screenshot FILE.png`: saves the window's picture of one frame (counted from 1, as the
// clock counts them), or of the last frame the run drew when no frame is named. Added after the
// drawing backend, so its submit comes after the picture is drawn.
#pragma once

#include <string>

#include "engine/core/clock.h"
#include "engine/core/engine_module.h"

namespace nw {

class RenderModule;

class ScreenshotModule : public EngineModule {
public:
    // `frame` <= 0: the last frame (every frame's picture is then kept until Finish).
    ScreenshotModule(RenderModule& render, const Clock& clock, std::string path, long frame);

    void Update(float dt) override;
    void Submit() override;
    // At the end of the run: saves the last picture when no frame was named (a named frame the
    // run never reached saves nothing). False when a picture could not be saved (the reason is
    // on standard error).
    bool Finish();

private:
    bool Save();

    RenderModule& render_;
    const Clock& clock_;
    std::string path_;
    long frame_;
    bool taken_ = false;
    bool failed_ = false;
};

}  // namespace nw
