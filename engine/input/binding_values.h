// One frame's value of a named axis or button from the devices' state.
#pragma once

#include "engine/input/device_state.h"
#include "engine/input/gamepads.h"
#include "engine/input/input_bindings.h"

namespace nw {

// A stick reading with the dead zone cut away and the rest stretched back to -1..1, so a stick
// starts moving the player gently just past the dead zone instead of jumping to the zone's edge.
float ApplyDeadZone(float value, float deadZone);

// Keys, pad buttons and sticks give -1..1 together, a rate that look and movement multiply by the
// frame step. The mouse (only while `mouseLook`) adds its motion on top, unclamped, as the rate
// that turns its pixels by the scale at 60 frames a second: pixels x scale / (60 x frameStep). So
// a look multiplying by the frame step turns the same per pixel at any frame rate, and a fast
// flick turns as far as the hand went.
// `stickDeadZone` is the axis's own when the game set one (Input::SetStickDeadZone), else the
// bindings' shared one.
float AxisValue(const AxisBinding& axis, const InputBindings& bindings, const DeviceState& devices,
                const Gamepads& pads, bool mouseLook, float frameStep, float stickDeadZone);
// The frame step the mouse's rate is taken over: the frame's real step, cut as the clock cuts it.
float MouseFrameStep(double realStep);
bool ButtonHeld(const ButtonBinding& button, const InputBindings& bindings, const DeviceState& devices,
                const Gamepads& pads);

}  // namespace nw
