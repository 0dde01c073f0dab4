// SDL's name lookups for keys and gamepad controls, answered from SDL's own tables (written at
// build time by sdl_names_writer) without opening the library: the bindings are read at every
// start, and a headless run must not map SDL and its display and sound dependencies for that.
// The lookups behave as SDL's: case-insensitive, the first match wins, "" or null for none.
#include <SDL.h>

#include <strings.h>

#include "engine/libs/sdl_names.inc"

namespace {

template <class E, size_t N>
E Find(const char* const (&names)[N], const char* name, E none) {
    if (!name || !*name) return none;
    for (size_t i = 0; i < N; ++i) {
        if (names[i] && ::strcasecmp(names[i], name) == 0) return static_cast<E>(i);
    }
    return none;
}

template <size_t N>
const char* Name(const char* const (&names)[N], int index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : nullptr;
}

}  // namespace

extern "C" {

SDL_Scancode SDL_GetScancodeFromName(const char* name) { return Find(kScancodeNames, name, SDL_SCANCODE_UNKNOWN); }

const char* SDL_GetScancodeName(SDL_Scancode scancode) {
    const char* name = Name(kScancodeNames, scancode);
    return name ? name : "";
}

SDL_GameControllerButton SDL_GameControllerGetButtonFromString(const char* str) {
    return Find(kButtonNames, str, SDL_CONTROLLER_BUTTON_INVALID);
}

SDL_GameControllerAxis SDL_GameControllerGetAxisFromString(const char* str) {
    if (str && (*str == '+' || *str == '-')) ++str;  // a half axis names its axis, as in SDL
    return Find(kAxisNames, str, SDL_CONTROLLER_AXIS_INVALID);
}

const char* SDL_GameControllerGetStringForButton(SDL_GameControllerButton button) {
    return Name(kButtonNames, button);
}

const char* SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis axis) { return Name(kAxisNames, axis); }

}  // extern "C"
