// Which keys, mouse moves, wheel turns and gamepad controls drive each named axis and button.
// Read from game/input/bindings.json at start; the built-in table below is the same set and is
// what runs when that file is missing or broken.
#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <string>
#include <vector>

#include "engine/input/navigation_names.h"

namespace nw {

// One gamepad axis read into a named axis; `sign` -1 turns it round (SDL's sticks point down).
struct StickSource {
    SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
    float sign = 1;
    bool operator==(const StickSource&) const = default;
};

// Mouse motion along one direction of the screen; `sign` -1 turns it round (SDL's y points down).
struct MouseSource {
    bool vertical = false;
    float sign = 1;
    bool operator==(const MouseSource&) const = default;
};

struct AxisBinding {
    std::string name;
    // Keys and pad buttons are digital: any positive held gives +1, any negative -1, both 0.
    std::vector<SDL_Scancode> positiveKeys;
    std::vector<SDL_Scancode> negativeKeys;
    std::vector<SDL_GameControllerButton> positivePad;
    std::vector<SDL_GameControllerButton> negativePad;
    std::vector<StickSource> sticks;
    std::vector<MouseSource> mouse;
    bool operator==(const AxisBinding&) const = default;
};

struct ButtonBinding {
    std::string name;
    std::vector<SDL_Scancode> keys;
    std::vector<Uint8> mouseButtons;  // SDL_BUTTON_LEFT ...
    std::vector<SDL_GameControllerButton> padButtons;
    // Analogue triggers count as held beyond `InputBindings::triggerPress`.
    std::vector<SDL_GameControllerAxis> padTriggers;
    int wheel = 0;  // +1: each notch up is one press; -1: each notch down; 0: the wheel is not used
    bool operator==(const ButtonBinding&) const = default;
};

struct InputBindings {
    float stickDeadZone = 0.2f;     // 0..1 of a stick's travel that reads as 0
    float triggerPress = 0.5f;      // 0..1 of a trigger's travel that counts as a press
    float mousePixelScale = 0.1f;   // look per pixel of mouse motion at 60 frames a second
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;
    NavigationNames navigation;  // which of them drive the interface's navigation
    bool operator==(const InputBindings&) const = default;
};

// The bindings the game ships with.
InputBindings DefaultBindings();

// Reads a bindings file. On any problem `out` is left alone and each problem is one line in
// `problems`, naming the entry ("axes.Horizontal.positive[1]: unknown key \"Rigth\"").
bool ParseBindingsFile(const std::string& path, InputBindings& out, std::vector<std::string>& problems);
// The same for JSON text (the built-in table, tests).
bool ParseBindingsText(const std::string& text, InputBindings& out, std::vector<std::string>& problems);
// A file may leave names out; those come from `defaults`, each with a line in `notes`.
void AddMissingBindings(InputBindings& bindings, const InputBindings& defaults, std::vector<std::string>& notes);

}  // namespace nw
