// Writes SDL's key, gamepad button and gamepad axis names as C++ tables (run by the build; see
// sdl_names.cpp): the game reads its bindings at every start, headless ones too, and a name
// lookup must not map the whole device library.
#include <SDL.h>

#include <cstdio>

namespace {

void Quoted(const char* text) {
    if (!text) {
        std::printf("nullptr,\n");
        return;
    }
    std::putchar('"');
    for (const char* c = text; *c; ++c) {
        if (*c == '"' || *c == '\\') std::putchar('\\');
        std::putchar(*c);
    }
    std::printf("\",\n");
}

}  // namespace

int main() {
    std::printf("// Written by sdl_names_writer from SDL %d.%d.%d.\n", SDL_MAJOR_VERSION, SDL_MINOR_VERSION,
                SDL_PATCHLEVEL);
    std::printf("constexpr const char* kScancodeNames[SDL_NUM_SCANCODES] = {\n");
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
        const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(i));
        Quoted(name && *name ? name : nullptr);
    }
    std::printf("};\nconstexpr const char* kButtonNames[SDL_CONTROLLER_BUTTON_MAX] = {\n");
    for (int i = 0; i < SDL_CONTROLLER_BUTTON_MAX; ++i)
        Quoted(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(i)));
    std::printf("};\nconstexpr const char* kAxisNames[SDL_CONTROLLER_AXIS_MAX] = {\n");
    for (int i = 0; i < SDL_CONTROLLER_AXIS_MAX; ++i)
        Quoted(SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(i)));
    std::printf("};\n");
    return 0;
}
