// The open SDL game controllers: opened and closed as they are plugged in and out, read as one
// pad (the strongest stick and any held button across all of them), rumbled together.
#pragma once

#include <SDL_gamecontroller.h>

#include <array>
#include <string>
#include <vector>

namespace nw {

class Gamepads {
public:
    // How near rest a stick or trigger counts as let go.
    static constexpr float kRest = 0.3f;

    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads() { CloseAll(); }

    // Opens the controller at SDL device index `deviceIndex`; false (and `error` set) when SDL
    // refuses it, false with `error` empty when it is open already. `name` is what it calls itself.
    bool Open(int deviceIndex, std::string& name, std::string& error);
    // Closes the controller with this instance id; false when it was not open.
    bool Close(SDL_JoystickID id, std::string& name);
    void CloseAll();
    size_t Count() const { return pads_.size(); }

    // A press that comes and goes between two frames still counts as held for one frame.
    void ButtonPressed(SDL_JoystickID id, Uint8 button);
    // -1..1 for sticks, 0..1 for triggers: the value farthest from rest over all pads.
    float Axis(SDL_GameControllerAxis axis) const;
    bool Button(SDL_GameControllerButton button) const;
    void EndFrame();

    // A button or stick a rebind took reads as idle until it is let go (a button's release, a
    // stick back near rest), so the press that binds it does not also act.
    void Hold(SDL_GameControllerButton button);
    void Hold(SDL_GameControllerAxis axis);
    void ButtonReleased(Uint8 button);
    // The axis farthest from rest over all pads, whether held or not.
    float RawAxis(SDL_GameControllerAxis axis) const;

    // Every pad, both motors at full strength; pads without motors are skipped.
    void Rumble(Uint32 milliseconds);

private:
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
        std::string name;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> pressed{};
    };
    std::vector<Pad> pads_;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> heldButtons_{};
    std::array<bool, SDL_CONTROLLER_AXIS_MAX> heldAxes_{};
};

}  // namespace nw
