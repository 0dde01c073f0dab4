/*
 * Copies the stored rate into its field and on to the application at each call, so a changed
 * setting takes hold at the next Update.
 */
#include "settings/simple_frame_rate.h"

#include "platform/application.h"
#include "settings/preference_keys.h"

namespace nw {

void SimpleFrameRate::GetFrames() {
    frames = prefkeys::ReadInt(prefkeys::kRenderingFps);
    Application::SetTargetFrameRate(frames);
}

void SimpleFrameRate::Reflect(TypeBuilder<SimpleFrameRate>& t) {
    NW_FIELD(t, frames, FieldAccess::Runtime);
    NW_METHOD(t, GetFrames);
}

}  // namespace nw
