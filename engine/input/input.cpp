// The input functions of platform/input.h, read from the running engine's input state.
#include "engine/core/current.h"
#include "engine/input/input_state.h"
#include "platform/input.h"

namespace nw {

namespace {
// The functions below fetch the state through here on every call and keep no reference of their
// own, so they follow whichever InputState is current.
InputState& I() { return Current<InputState>::Require("engine"); }
}  // namespace

float Input::GetAxis(std::string_view name) { return I().Axis(name); }
bool Input::GetButton(std::string_view name) { return I().Button(name); }
bool Input::GetButtonDown(std::string_view name) { return I().ButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return I().ButtonUp(name); }
std::span<const std::string> Input::GetJoystickNames() { return I().Gamepads(); }
int Input::TouchCount() { return static_cast<int>(I().Touches().size()); }

// An index outside the list gives a default Touch. The negative test comes before the cast, which
// would turn -1 into a huge unsigned number.
Touch Input::GetTouch(int index) {
    const auto& t = I().Touches();
    if (index < 0 || static_cast<size_t>(index) >= t.size()) return {};
    return t[static_cast<size_t>(index)];
}

Vec2 Input::MousePosition() { return I().Mouse(); }
void Input::SetButtonHeld(std::string_view name, bool held) { I().SetButton(name, held); }
// This passes on a wish. InputModule::UpdateCapture weighs it with focus, Escape and the time
// scale before the mouse is really held.
void Input::LockCursor(bool locked) { I().RequestCursorLock(locked); }
bool Input::CursorLockRequested() { return I().CursorLockRequested(); }
void Input::SetStickDeadZone(std::string_view axis, float deadZone) { I().SetStickDeadZone(axis, deadZone); }

// Listening is kept in the live bindings, the same object InputModule offers presses to, so a wait
// started here is answered by later events rather than by this call.
bool Input::ListenForBinding(std::string_view binding) { return I().Bindings().Listen(binding); }
std::string_view Input::ListeningBinding() { return I().Bindings().Listening(); }
void Input::StopListening() { I().Bindings().StopListening(); }
BindingName Input::GetBinding(std::string_view binding, InputFamily side) { return I().Bindings().Name(binding, side); }
bool Input::BindingExists(std::string_view binding) { return I().Bindings().Has(binding); }
bool Input::BindingConflicts(std::string_view binding, InputFamily side) { return I().Bindings().Conflicts(binding, side); }
void Input::ResetBinding(std::string_view binding) { I().Bindings().Reset(binding); }
void Input::ResetAllBindings() { I().Bindings().ResetAll(); }
unsigned Input::BindingsVersion() { return I().Bindings().Version(); }

}  // namespace nw
