// Input state: named axes and buttons, connected gamepads, touches and the mouse. Devices fill it
// at the start of each frame (and the automation script does the same in scripted runs).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace nw {

// The two sides a binding has: keys, mouse buttons, the wheel and mouse motion; or a gamepad's
// buttons, triggers and sticks.
enum class InputFamily { Keyboard, Gamepad };

// What kind of control a binding is, for its label.
enum class BoundKind { None, Key, MouseButton, Wheel, MouseMotion, PadButton, PadAxis };

// The shown input of one side of a binding: `word` is the bindings file's ("Left Shift",
// "right", "up", "-y", "leftshoulder", "-lefty"); kind None with an empty word when the side
// has nothing.
struct BindingName {
    BoundKind kind = BoundKind::None;
    std::string word;   // as the bindings file names it (a key by its place, US names)
    std::string label;  // a key as the keyboard's layout labels it ("Z" for the US "W" on AZERTY)
};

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

// ---- rebinding ----
// A binding is named by its button ("Run"), by one direction of an axis ("Horizontal+",
// "Vertical-") or by a whole axis ("Mouse X": its mouse motion and sticks).
// The next key, mouse button, wheel notch, pad button, trigger or stick push (a mouse move for a
// whole axis) becomes the shown input of its side of `binding`, and is not seen as a press by
// anything else; Escape or the pad's Back ends the wait with nothing changed. The new set is
// kept in the player's bindings file at once. False for a name the bindings do not have.
bool ListenForBinding(std::string_view binding);
// The binding being waited for; empty when nothing waits.
std::string_view ListeningBinding();
void StopListening();
BindingName GetBinding(std::string_view binding, InputFamily side);
// The bindings have a button, an axis direction or an axis of this name.
bool BindingExists(std::string_view binding);
// Another binding read at the same time shares this side's shown input.
bool BindingConflicts(std::string_view binding, InputFamily side);
void ResetBinding(std::string_view binding);
void ResetAllBindings();
// Goes up with every change of the bindings, so labels are written again only then.
unsigned BindingsVersion();
}  // namespace Input

}  // namespace nw
