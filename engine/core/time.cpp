// The clocks of platform/time.h, read from the running core.
#include <cmath>

#include "engine/core/core.h"
#include "platform/time.h"

namespace nw {

namespace {
// Each call asks for the current core again, so no clock reference is kept past the core that owns
// it.
Clock& K() { return Core::Current().GetClock(); }
}  // namespace

float Time::GameTime() { return static_cast<float>(K().gameTime); }
float Time::DeltaTime() { return K().deltaTime; }
float Time::UnscaledDeltaTime() { return K().unscaledDeltaTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(K().realtime); }
float Time::FixedDeltaTime() { return K().fixedDeltaTime; }
int Time::FrameCount() { return K().frameCount; }
float Time::TimeScale() { return K().timeScale; }

void Time::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // along with negatives and infinity. The old scale then stays.
    if (!(scale >= 0) || std::isinf(scale)) {
        Core::Current().GetLog().Write(Log::Level::Error, "time scale must be 0 or more");
        return;
    }
    K().timeScale = scale;
}

}  // namespace nw
