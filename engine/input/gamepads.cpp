/*
 * Keeps a list of opened SDL controllers and answers for them as one pad, polling SDL for current
 * values and adding presses latched from events. Two shared masks, one for buttons and one for
 * axes, make a control read as idle after Hold. ButtonReleased lifts a button's mask, while
 * EndFrame lifts an axis's mask and drops the latched presses, so it must run after the frame's
 * reads.
 */
#include "engine/input/gamepads.h"

#include <algorithm>
#include <cmath>

namespace nw {

bool Gamepads::Open(int deviceIndex, std::string& name, std::string& error) {
    error.clear();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL announces the pads present at start-up as added too; one may already be open.
    for (const Pad& p : pads_) {
        // A device index can shift as pads come and go, so identity is compared by instance id.
        if (p.id == id) return false;
    }
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        error = SDL_GetError();
        return false;
    }
    const char* sdlName = SDL_GameControllerName(c);
    name = sdlName && *sdlName ? sdlName : "Gamepad";
    pads_.push_back({SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), c, name, {}});
    return true;
}

bool Gamepads::Close(SDL_JoystickID id, std::string& name) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return false;
    // The name is copied out first, because the erase below destroys the Pad that owns it.
    name = it->name;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    return true;
}

void Gamepads::CloseAll() {
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
    pads_.clear();
}

void Gamepads::ButtonPressed(SDL_JoystickID id, Uint8 button) {
    if (button >= SDL_CONTROLLER_BUTTON_MAX) return;
    for (Pad& p : pads_) {
        if (p.id == id) p.pressed[button] = true;
    }
}

float Gamepads::Axis(SDL_GameControllerAxis axis) const {
    if (axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX && heldAxes_[static_cast<size_t>(axis)]) return 0;
    return RawAxis(axis);
}

float Gamepads::RawAxis(SDL_GameControllerAxis axis) const {
    float best = 0;
    for (const Pad& p : pads_) {
        // SDL's range is -32768..32767; the one extra step below is clamped away.
        float v = std::clamp(SDL_GameControllerGetAxis(p.controller, axis) / 32767.0f, -1.0f, 1.0f);
        // Sizes are compared but the signed value is kept: 0.4 on one pad and -0.7 on another give
        // -0.7. On a tie the earlier pad wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

bool Gamepads::Button(SDL_GameControllerButton button) const {
    // The range test comes before the lookup, since SDL's invalid button is -1 and would index
    // outside the array.
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX || heldButtons_[static_cast<size_t>(button)]) return false;
    for (const Pad& p : pads_) {
        if (p.pressed[button] || SDL_GameControllerGetButton(p.controller, button)) return true;
    }
    return false;
}

void Gamepads::EndFrame() {
    for (Pad& p : pads_) p.pressed.fill(false);
    // Back near rest, a held stick or trigger counts again.
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        const auto axis = static_cast<SDL_GameControllerAxis>(a);
        // This has to be RawAxis: Axis answers 0 for a held axis, which would end the hold at
        // once.
        if (heldAxes_[static_cast<size_t>(a)] && std::fabs(RawAxis(axis)) < kRest) heldAxes_[static_cast<size_t>(a)] = false;
    }
}

void Gamepads::Hold(SDL_GameControllerButton button) {
    if (button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX) heldButtons_[static_cast<size_t>(button)] = true;
}

void Gamepads::Hold(SDL_GameControllerAxis axis) {
    if (axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX) heldAxes_[static_cast<size_t>(axis)] = true;
}

// The mask is shared, so a release on one pad ends the hold for them all.
void Gamepads::ButtonReleased(Uint8 button) {
    if (button < SDL_CONTROLLER_BUTTON_MAX) heldButtons_[button] = false;
}

void Gamepads::Rumble(Uint32 milliseconds) {
    for (Pad& p : pads_) SDL_GameControllerRumble(p.controller, 0xFFFF, 0xFFFF, milliseconds);
}

}  // namespace nw
