/*
 * Turns device events into per-frame state: one set of flags follows what is down, a second
 * latches presses until EndFrame clears it, and the held queries read both. Wheel notches are
 * queued and StepWheel plays them out. A frame therefore runs events, StepWheel, reads, EndFrame.
 */
#include "engine/input/device_state.h"

#include <algorithm>

namespace nw {

void DeviceState::Key(SDL_Scancode key, bool down) {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    keyHeld_[key] = down;
    if (down) keyPressed_[key] = true;
}

void DeviceState::MouseButton(Uint8 button, bool down) {
    if (button >= kMouseButtons) return;
    mouseHeld_[button] = down;
    if (down) mousePressed_[button] = true;
}

void DeviceState::Wheel(int notches) {
    WheelPresses& w = wheel_[notches > 0 ? 0 : 1];
    // With 3 waiting, a turn of 5 gives min(8, 4) = 4.
    w.waiting = std::min(w.waiting + (notches > 0 ? notches : -notches), kMaxWaitingNotches);
}

void DeviceState::ReleaseAll() {
    // The latched presses stay, so a tap made just before still shows until EndFrame.
    keyHeld_.fill(false);
    mouseHeld_.fill(false);
}

bool DeviceState::KeyHeld(SDL_Scancode key) const {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return false;
    return keyHeld_[key] || keyPressed_[key];
}

bool DeviceState::MouseButtonHeld(Uint8 button) const {
    if (button >= kMouseButtons) return false;
    return mouseHeld_[button] || mousePressed_[button];
}

// Two waiting notches take four calls: held, released, held, released.
void DeviceState::StepWheel() {
    for (WheelPresses& w : wheel_) {
        if (w.held) {
            w.held = false;  // the release between two notches
        } else if (w.waiting > 0) {
            w.held = true;
            --w.waiting;
        }
    }
}

void DeviceState::EndFrame() {
    keyPressed_.fill(false);
    mousePressed_.fill(false);
    mouseDelta_ = {};
}

}  // namespace nw
