// SDL2's functions that the game calls, forwarded to libSDL2 opened at the first call (see
// engine/core/lazy_library.h): windows, input devices and key names. Without the library a
// subsystem does not start (-1, with the reason from SDL_GetError) and the game runs on as
// without a display.
#include <SDL.h>

#include "engine/core/lazy_library.h"

namespace {

// The static inside the function is built when control first reaches it, once even if two threads
// arrive together, and from then on the forwarders below share that one object. Sharing matters
// for errors: when SDL_InitSubSystem answers -1 for want of the library, SDL_GetError asks the
// same object for its Problem(), so the reason belongs to the failure just seen.
nw::LazyLibrary& Sdl() {
    // This is the runtime soname, which SDL2 keeps through its 2.x releases, so it is written out
    // whole. The ICU and libpng forwarders must put their sonames together from version macros
    // instead.
    static nw::LazyLibrary library("libSDL2-2.0.so.0");
    return library;
}

// The fallback of SDL_GetWindowSize and SDL_GL_GetDrawableSize. Both return void, so a caller has
// no result to test and reads the two ints whatever happened; without this it would go on with
// whatever they held before. A size of 0 x 0 is the answer for no window.
void NoSize(int* w, int* h) {
    // Each pointer is tested by itself because SDL lets a caller ask for one side alone: with
    // (&width, nullptr), width becomes 0 and nothing is written through the null.
    if (w) *w = 0;
    if (h) *h = 0;
}

}  // namespace

extern "C" {

// The last argument of each line is the answer given without the library, and it has to be the one
// SDL's callers read as failure or nothing there: -1 for a status or an index, nullptr for an
// object, 0 for window flags and ids. SDL_PollEvent needs 0 rather than -1, since a loop of the
// form while (SDL_PollEvent(&e)) takes any other value for an event and would not end. The
// parameter lists repeat those of SDL.h; with C linkage a different list for the same name does
// not compile.
NW_FORWARD(Sdl(), int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
NW_FORWARD(Sdl(), void, SDL_QuitSubSystem, (Uint32 flags), (flags), void())
NW_FORWARD(Sdl(), const char*, SDL_GetError, (void), (), Sdl().Problem())
NW_FORWARD(Sdl(), SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
NW_FORWARD(Sdl(), const char*, SDL_GetPlatform, (void), (), "")
NW_FORWARD(Sdl(), SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode), nullptr)
NW_FORWARD(Sdl(), SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size), nullptr)

// Windows, displays and the OpenGL context.
NW_FORWARD(Sdl(), SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
           (title, x, y, w, h, flags), nullptr)
NW_FORWARD(Sdl(), void, SDL_DestroyWindow, (SDL_Window * window), (window), void())
NW_FORWARD(Sdl(), Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window), 0)
NW_FORWARD(Sdl(), SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id), nullptr)
NW_FORWARD(Sdl(), Uint32, SDL_GetWindowID, (SDL_Window * window), (window), 0)
NW_FORWARD(Sdl(), void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h), NoSize(w, h))
NW_FORWARD(Sdl(), void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h), void())
NW_FORWARD(Sdl(), int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window), -1)
NW_FORWARD(Sdl(), int, SDL_SetWindowDisplayMode, (SDL_Window * window, const SDL_DisplayMode* mode), (window, mode), -1)
NW_FORWARD(Sdl(), int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags), -1)
NW_FORWARD(Sdl(), void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface* icon), (window, icon), void())
NW_FORWARD(Sdl(), SDL_Window*, SDL_GetKeyboardFocus, (void), (), nullptr)
NW_FORWARD(Sdl(), SDL_DisplayMode*, SDL_GetClosestDisplayMode,
           (int displayIndex, const SDL_DisplayMode* mode, SDL_DisplayMode* closest), (displayIndex, mode, closest),
           nullptr)
NW_FORWARD(Sdl(), int, SDL_GetDesktopDisplayMode, (int displayIndex, SDL_DisplayMode* mode), (displayIndex, mode), -1)
NW_FORWARD(Sdl(), int, SDL_GetDisplayMode, (int displayIndex, int modeIndex, SDL_DisplayMode* mode),
           (displayIndex, modeIndex, mode), -1)
NW_FORWARD(Sdl(), int, SDL_GetNumDisplayModes, (int displayIndex), (displayIndex), -1)
NW_FORWARD(Sdl(), void, SDL_DisableScreenSaver, (void), (), void())
NW_FORWARD(Sdl(), void, SDL_EnableScreenSaver, (void), (), void())
NW_FORWARD(Sdl(), SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
           (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
           (pixels, width, height, depth, pitch, format), nullptr)
NW_FORWARD(Sdl(), void, SDL_FreeSurface, (SDL_Surface * surface), (surface), void())
NW_FORWARD(Sdl(), SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
NW_FORWARD(Sdl(), void, SDL_GL_DeleteContext, (SDL_GLContext context), (context), void())
NW_FORWARD(Sdl(), void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h), NoSize(w, h))
NW_FORWARD(Sdl(), int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context), -1)
NW_FORWARD(Sdl(), int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
NW_FORWARD(Sdl(), int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
NW_FORWARD(Sdl(), void, SDL_GL_SwapWindow, (SDL_Window * window), (window), void())

// Events and the mouse (key and gamepad names are answered without the library: sdl_names.cpp).
NW_FORWARD(Sdl(), int, SDL_PollEvent, (SDL_Event * event), (event), 0)
NW_FORWARD(Sdl(), void, SDL_PumpEvents, (void), (), void())
NW_FORWARD(Sdl(), int, SDL_PushEvent, (SDL_Event * event), (event), -1)
NW_FORWARD(Sdl(), void, SDL_FlushEvents, (Uint32 minType, Uint32 maxType), (minType, maxType), void())
NW_FORWARD(Sdl(), int, SDL_SetRelativeMouseMode, (SDL_bool enabled), (enabled), -1)
// Before SDL is open no display runs, so there is no keyboard layout: SDL itself then answers
// no key, named "". A key's label shown headless does not open SDL for that.
NW_FORWARD_IF_OPEN(Sdl(), SDL_Keycode, SDL_GetKeyFromScancode, (SDL_Scancode scancode), (scancode), SDLK_UNKNOWN)
const char* SDL_GetKeyName(SDL_Keycode key) {
    // This test stands before the first use of Sdl(), which is why the function is written by
    // hand: its argument decides whether the library is needed. Headless, SDL_GetKeyFromScancode
    // gives SDLK_UNKNOWN, that value comes in here as the key, and "" goes back with nothing
    // opened. Moved below the lookup, the test would open SDL for each such label.
    if (key == SDLK_UNKNOWN) return "";  // as SDL names no key, open or not
    // Looked up once, by the first call with a real key, and kept, a null result included, so a
    // failed lookup is not tried again. The type comes from SDL.h's declaration and the symbol
    // from the string, and nothing checks one against the other: a change to either name needs the
    // same change in both.
    static const auto fn = Sdl().Function<decltype(&::SDL_GetKeyName)>("SDL_GetKeyName");
    // The fallback is "" and not nullptr, because callers of SDL_GetKeyName expect a string they
    // can print or measure without a test.
    return fn ? fn(key) : "";
}

// Game controllers and joysticks (virtual ones too, for tests of the device layer).
NW_FORWARD(Sdl(), int, SDL_GameControllerAddMapping, (const char* mappingString), (mappingString), -1)
NW_FORWARD(Sdl(), int, SDL_GameControllerAddMappingsFromRW, (SDL_RWops * rw, int freerw), (rw, freerw), -1)
NW_FORWARD(Sdl(), SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index), nullptr)
NW_FORWARD(Sdl(), void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller), void())
NW_FORWARD(Sdl(), const char*, SDL_GameControllerName, (SDL_GameController * gamecontroller), (gamecontroller),
           nullptr)
NW_FORWARD(Sdl(), Sint16, SDL_GameControllerGetAxis, (SDL_GameController * gamecontroller, SDL_GameControllerAxis axis),
           (gamecontroller, axis), 0)
NW_FORWARD(Sdl(), Uint8, SDL_GameControllerGetButton,
           (SDL_GameController * gamecontroller, SDL_GameControllerButton button), (gamecontroller, button), 0)
NW_FORWARD(Sdl(), SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * gamecontroller),
           (gamecontroller), nullptr)
NW_FORWARD(Sdl(), int, SDL_GameControllerRumble,
           (SDL_GameController * gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble,
            Uint32 duration_ms),
           (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms), -1)
NW_FORWARD(Sdl(), SDL_Joystick*, SDL_JoystickOpen, (int device_index), (device_index), nullptr)
NW_FORWARD(Sdl(), void, SDL_JoystickClose, (SDL_Joystick * joystick), (joystick), void())
NW_FORWARD(Sdl(), SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick), -1)
NW_FORWARD(Sdl(), SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index), -1)
NW_FORWARD(Sdl(), int, SDL_JoystickAttachVirtualEx, (const SDL_VirtualJoystickDesc* desc), (desc), -1)
NW_FORWARD(Sdl(), int, SDL_JoystickDetachVirtual, (int device_index), (device_index), -1)
NW_FORWARD(Sdl(), int, SDL_JoystickSetVirtualAxis, (SDL_Joystick * joystick, int axis, Sint16 value),
           (joystick, axis, value), -1)
NW_FORWARD(Sdl(), int, SDL_JoystickSetVirtualButton, (SDL_Joystick * joystick, int button, Uint8 value),
           (joystick, button, value), -1)

}  // extern "C"
