// The game-controller database (game/input/gamecontrollerdb.txt) as SDL reads it at start. SDL
// keeps every mapping it is given, so its controller support starts afresh now and then.
#include <SDL.h>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int inputs = 0;
    if (inputs++ % 2000 == 0) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return 0;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw) SDL_GameControllerAddMappingsFromRW(rw, 1);
    return 0;
}
