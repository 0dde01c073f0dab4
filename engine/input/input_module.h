// The device layer: once a frame it drains SDL's event queue and turns keys, mouse, wheel,
// game controllers and touches into the named axes, buttons, gamepad list, touches and mouse
// position of InputState; the window's own events go to WindowEvents.
//
// Control mode: components take the gamepad path while the gamepad list is non-empty. A desktop
// player has no pad but must play with keyboard and mouse, whose axes are the pad path's, so
// "Keyboard and Mouse" stands in the list on desktops from the start. A finger on a touchscreen
// takes it out (the touch controls show and drive the game); the next key press, mouse click or
// mouse move puts it back. On phones and tablets it starts out of the list.
//
// While a rebind waits (InputState's live bindings), the next press of a key, mouse button, wheel
// or pad control goes to it instead of to the game, and the control reads as idle until let go.
//
// Values reach InputState only when they change, so an automation script that holds an axis or a
// button is not overwritten every frame by idle devices.
#pragma once

#include <SDL_events.h>

#include <array>
#include <string>
#include <vector>

#include "engine/app/app_requests.h"
#include "engine/core/clock.h"
#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/input/window_events.h"
#include "engine/input/device_state.h"
#include "engine/input/gamepads.h"
#include "engine/input/binding_writer.h"
#include "engine/input/input_bindings.h"
#include "engine/input/touch_fingers.h"

namespace nw {

// What the device layer reads and writes.
struct InputLinks {
    InputState& input;     // axes, buttons, gamepads, touches and mouse written; the cursor lock read
    AppRequests& app;      // rumbles taken; a quit asked for by the window or the system
    const Clock& clock;    // the pause and this frame's real step (for the mouse)
    Log& log;
    WindowEvents* window;  // the window's own events go here (nullptr: dropped)
};

class InputModule : public EngineModule {
public:
    static constexpr const char* kKeyboardName = "Keyboard and Mouse";
    static constexpr Uint32 kRumbleMilliseconds = 400;

    // The controller database gamecontrollerdb.txt is read from the bindings file's folder
    // when it is there.
    InputModule(InputLinks links, std::string bindingsPath);
    ~InputModule() override;
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    void PollInput() override;

    const InputBindings& Bindings() const { return links_.input.Bindings().Get(); }
    // Whether the mouse is held in relative mode for looking (and mouse motion turns the view).
    bool MouseCaptured() const { return captured_; }
    bool KeyboardListed() const { return keyboardListed_; }
    size_t OpenGamepads() const { return pads_.Count(); }

private:
    void LoadBindings(const std::string& path);
    void LoadControllerDatabase(const std::string& bindingsPath);
    void Handle(const SDL_Event& e, InputState& input);
    void HandleKey(const SDL_KeyboardEvent& e, InputState& input);
    void HandleWindow(const SDL_WindowEvent& e);
    void HandleFinger(const SDL_TouchFingerEvent& e, InputState& input);
    void HandleGamepadAdded(int deviceIndex, InputState& input);
    void HandleGamepadRemoved(SDL_JoystickID id, InputState& input);
    void ListKeyboard(bool listed, InputState& input);
    void UpdateCapture();
    // A press offered to a waiting rebind; true when it took it.
    bool OfferPress(const BoundInput& press);
    // A waiting rebind of a whole axis takes a mouse move of some length.
    void OfferMotion(float dx, float dy);
    // A waiting rebind takes a stick or trigger pushed from rest.
    void OfferPadAxes();
    // Screen pixels, origin bottom-left, of a mouse position SDL gives from the top-left.
    Vec2 MouseFromTop(Uint32 windowId, int x, int y);
    void WindowSize(Uint32 windowId, int& width, int& height);

    InputLinks links_;
    Uint32 subsystems_ = 0;
    DeviceState devices_;
    Gamepads pads_;
    TouchFingers fingers_;
    BindingWriter writer_;
    Vec2 listenMotion_;  // mouse motion gathered while a rebind waits
    std::array<bool, SDL_CONTROLLER_AXIS_MAX> axisAtRest_{};  // seen near rest while a rebind waits
    int lastWidth_ = 0;   // the window's size from its last resize, for events that name no window
    int lastHeight_ = 0;
    bool focused_ = true;
    bool escaped_ = false;  // Escape let the mouse go; the next click takes it again
    bool captured_ = false;
    bool captureRefused_ = false;
    bool keyboardListed_ = false;
};

}  // namespace nw
