// One frame's value of a named axis or button from the devices' state.
#pragma once

#include "engine/input/device_state.h"
#include "engine/input/gamepads.h"
#include "engine/input/input_bindings.h"

namespace nw {

// A stick reading with the dead zone cut away and the rest stretched back to -1..1, so a stick
// starts moving the player gently just past the dead zone instead of jumping to the zone's edge.
float ApplyDeadZone(float value, float deadZone);

// Keys, pad buttons and sticks give -1..1 together; the mouse (only while `mouseLook`) adds its
// pixels times the scale on top, unclamped, so a fast flick turns as far as the hand went.
float AxisValue(const AxisBinding& axis, const InputBindings& bindings, const DeviceState& devices,
                const Gamepads& pads, bool mouseLook);
bool ButtonHeld(const ButtonBinding& button, const InputBindings& bindings, const DeviceState& devices,
                const Gamepads& pads);

}  // namespace nw
