// What the keyboard and the mouse are doing this frame, gathered from SDL's events (not from
// SDL_GetKeyboardState, so that events pushed by tests count the same as real ones).
#pragma once

#include <SDL_scancode.h>
#include <SDL_stdinc.h>

#include <array>

#include "platform/math.h"

namespace nw {

class DeviceState {
public:
    void Key(SDL_Scancode key, bool down);
    void MouseButton(Uint8 button, bool down);
    void MouseMotion(float dx, float dy) { mouseDelta_ = mouseDelta_ + Vec2{dx, dy}; }
    // Notches of the wheel, positive away from the player (up).
    void Wheel(int notches);
    // Lost focus: SDL will not tell us about keys let go elsewhere.
    void ReleaseAll();

    // Held now, or pressed at some moment since the last frame (a quick tap between two frames
    // still shows as one frame held).
    bool KeyHeld(SDL_Scancode key) const;
    bool MouseButtonHeld(Uint8 button) const;
    // Pixels the mouse moved since the last frame, SDL's axes (y down).
    Vec2 MouseDelta() const { return mouseDelta_; }
    // Each notch is one press of one frame followed by one frame released, so every notch gives
    // its own edge; `direction` +1 up, -1 down.
    bool WheelHeld(int direction) const { return direction > 0 ? wheel_[0].held : direction < 0 && wheel_[1].held; }

    // Before the bindings are read: the wheel's next press, if any notch waits.
    void StepWheel();
    // After the bindings are read: forget taps and motion.
    void EndFrame();

private:
    // A fast spin is not replayed for seconds afterwards.
    static constexpr int kMaxWaitingNotches = 4;
    struct WheelPresses {
        int waiting = 0;
        bool held = false;
    };
    static constexpr int kMouseButtons = 8;
    std::array<bool, SDL_NUM_SCANCODES> keyHeld_{};
    std::array<bool, SDL_NUM_SCANCODES> keyPressed_{};
    std::array<bool, kMouseButtons> mouseHeld_{};
    std::array<bool, kMouseButtons> mousePressed_{};
    Vec2 mouseDelta_;
    std::array<WheelPresses, 2> wheel_{};  // up, down
};

}  // namespace nw
