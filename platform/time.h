// The clocks. Game time and the frame step stop while the time scale is 0 (the pause); real
// time runs on. The fixed step is the physics step length, which the time scale does not change.
#pragma once

namespace nw::Time {

float GameTime();            // seconds of game time since the game started
float DeltaTime();           // this frame's step of game time: real step (clamped) x time scale
float UnscaledDeltaTime();   // this frame's real step (clamped, or the fixed headless step)
float RealtimeSinceStartup();
float FixedDeltaTime();      // physics step length, seconds
int FrameCount();            // frames run so far
float TimeScale();
void SetTimeScale(float scale);  // 0 pauses; negative values are refused

}  // namespace nw::Time
