// The easing both selectors share: one step time for the whole step, colours and a rectangle's
// scale closing a fraction of their gap each frame, never past the target.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace nw::highlight {

// The frame's scaled step, or the physics step length (which the time scale does not stop).
float StepTime(bool useDeltaTime);
// c <- c + (target - c) * k for each channel, k clamped to 0..1.
void EaseColor(Graphic& g, Color target, float k);
// The object's local scale (x, y) eased towards `target` by `k`; its depth written as 0.
void EaseScale(Transform& t, Vec2 target, float k);

}  // namespace nw::highlight
