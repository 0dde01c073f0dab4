/*
 * Computes the current value of one axis or button from the device and pad state passed in,
 * keeping nothing between calls. AxisValue adds keys and sticks, clamps the sum and then adds
 * mouse motion, whose rate needs the positive step that MouseFrameStep provides.
 */
#include "engine/input/binding_values.h"

#include <algorithm>
#include <cmath>

namespace nw {

namespace {

template <class List, class Held>
bool Any(const List& list, Held held) {
    return std::any_of(list.begin(), list.end(), held);
}

}  // namespace

// With a dead zone of 0.2, a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Returning early also
// avoids dividing by zero when the zone is 1.
float ApplyDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    if (magnitude <= deadZone) return 0;
    const float stretched = std::min((magnitude - deadZone) / (1 - deadZone), 1.0f);
    return value < 0 ? -stretched : stretched;
}

float AxisValue(const AxisBinding& axis, const InputBindings& bindings, const DeviceState& devices,
                const Gamepads& pads, bool mouseLook, float frameStep, float stickDeadZone) {
    auto key = [&](SDL_Scancode k) { return devices.KeyHeld(k); };
    auto pad = [&](SDL_GameControllerButton b) { return pads.Button(b); };
    // Several keys for one direction count once, and opposite directions cancel to 0.
    float digital = 0;
    if (Any(axis.positiveKeys, key) || Any(axis.positivePad, pad)) digital += 1;
    if (Any(axis.negativeKeys, key) || Any(axis.negativePad, pad)) digital -= 1;

    float stick = 0;
    for (const StickSource& s : axis.sticks) {
        // The stick pushed furthest wins; sticks are not summed.
        const float v = ApplyDeadZone(s.sign * pads.Axis(s.axis), stickDeadZone);
        if (std::fabs(v) > std::fabs(stick)) stick = v;
    }
    float value = std::clamp(digital + stick, -1.0f, 1.0f);

    if (mouseLook) {
        const Vec2 d = devices.MouseDelta();
        // At scale 0.1, 10 pixels give 1 at a step of 1/60 and 0.5 at 1/30; multiplied by the
        // step, both turn 1/60.
        const float rate = bindings.mousePixelScale / (60 * frameStep);
        for (const MouseSource& m : axis.mouse) value += m.sign * (m.vertical ? d.y : d.x) * rate;
    }
    return value;
}

float MouseFrameStep(double realStep) {
    // Like the clock: at most 1/3 s; and never so small that a rate could overflow.
    if (!(realStep > 1e-4)) return 1e-4f;
    return static_cast<float>(std::min(realStep, 1.0 / 3.0));
}

bool ButtonHeld(const ButtonBinding& button, const InputBindings& bindings, const DeviceState& devices,
                const Gamepads& pads) {
    if (Any(button.keys, [&](SDL_Scancode k) { return devices.KeyHeld(k); })) return true;
    if (Any(button.mouseButtons, [&](Uint8 b) { return devices.MouseButtonHeld(b); })) return true;
    if (Any(button.padButtons, [&](SDL_GameControllerButton b) { return pads.Button(b); })) return true;
    if (Any(button.padTriggers, [&](SDL_GameControllerAxis a) { return pads.Axis(a) > bindings.triggerPress; }))
        return true;
    // Zero means no wheel binding, so it is never asked about.
    return button.wheel != 0 && devices.WheelHeld(button.wheel);
}

}  // namespace nw
