// Input state: named axes and buttons, connected gamepads, touches and the mouse. Devices fill it
// at the start of each frame (and the automation script does the same in scripted runs).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace nw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

namespace Input {
float GetAxis(std::string_view name);        // -1..1; 0 for an axis nothing drives
bool GetButton(std::string_view name);       // held this frame
bool GetButtonDown(std::string_view name);   // went down this frame
bool GetButtonUp(std::string_view name);     // went up this frame
// Connected gamepads; only whether the list is empty decides the control mode.
std::span<const std::string> GetJoystickNames();
int TouchCount();
// The touch at place `index` of this frame's list; a default Touch outside the list.
Touch GetTouch(int index);
Vec2 MousePosition();
// Holds a named button down (or lets it go) from the next frame's input step on, the way its key
// would: the touch controls press "Run", "Action" and "FlashLight" through it.
void SetButtonHeld(std::string_view name, bool held);
// Holds the mouse for looking (hidden, moving the look axes instead of a cursor) while the
// window has the focus, the game runs (time scale above 0) and the player has not let it go with
// Escape; false gives the cursor back. The first-person look asks for it while it is enabled.
void LockCursor(bool locked);
bool CursorLockRequested();
// The sticks of the named axis read 0 within `deadZone` of their travel (0..0.95), the rest
// stretched over 0..1; negative gives the axis back to the bindings' shared dead zone.
void SetStickDeadZone(std::string_view axis, float deadZone);
}  // namespace Input

}  // namespace nw
