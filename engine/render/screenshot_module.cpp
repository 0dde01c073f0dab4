#include "engine/render/screenshot_module.h"

#include <cstdio>

#include "engine/render/render_module.h"

namespace nw {

ScreenshotModule::ScreenshotModule(RenderModule& render, const Clock& clock, std::string path, long frame)
    : render_(render), clock_(clock), path_(std::move(path)), frame_(frame) {
    // Without a known frame every picture is kept, and the last one is saved at the end.
    if (frame_ <= 0) render_.KeepFrames(true);
}

void ScreenshotModule::Update(float) {
    if (!taken_ && clock_.frameCount == frame_) render_.KeepFrames(true);
}

void ScreenshotModule::Submit() {
    if (!taken_ && frame_ > 0 && clock_.frameCount == frame_) Save();
}

bool ScreenshotModule::Finish() {
    if (!taken_ && frame_ <= 0) Save();
    if (!taken_) {
        // The run ended before the asked frame: no picture exists, so the run must not pass.
        std::fprintf(stderr, "nightwood: the run ended at frame %d, before the screenshot's frame %ld; "
                     "%s was not saved\n",
                     clock_.frameCount, frame_, path_.c_str());
        failed_ = true;
    }
    return !failed_;
}

bool ScreenshotModule::Save() {
    taken_ = true;
    render_.KeepFrames(false);
    if (!render_.SaveScreenshot(path_)) {
        std::fprintf(stderr, "nightwood: %s\n", render_.Problem().c_str());
        failed_ = true;
    }
    return !failed_;
}

}  // namespace nw
