// Key and gamepad names are answered without opening SDL; every answer must be SDL's own, for
// every key and control and for the names no control has.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/core/lazy_library.h"

namespace nw::test {
namespace {

// Asks the same question twice, once through the SDL functions called directly by name and once
// through pointers looked up in libSDL2-2.0.so.0, and expects equal answers. Each test builds its
// own RealSdl and asserts the pointers it needs before calling through them. The expected values
// come from the loaded library, so no table of names is kept here. One test walks the numeric
// ranges and feeds the names found back into the lookups; the other tries names such a walk would
// not produce.
struct RealSdl {
    // Has to stay the first member: members are initialised in declaration order, and every
    // pointer below is looked up through it.
    LazyLibrary library{"libSDL2-2.0.so.0"};
    decltype(&::SDL_GetScancodeName) scancodeName = library.Function<decltype(scancodeName)>("SDL_GetScancodeName");
    decltype(&::SDL_GetScancodeFromName) scancodeFromName =
        library.Function<decltype(scancodeFromName)>("SDL_GetScancodeFromName");
    decltype(&::SDL_GameControllerGetStringForButton) buttonName =
        library.Function<decltype(buttonName)>("SDL_GameControllerGetStringForButton");
    decltype(&::SDL_GameControllerGetButtonFromString) buttonFromName =
        library.Function<decltype(buttonFromName)>("SDL_GameControllerGetButtonFromString");
    decltype(&::SDL_GameControllerGetStringForAxis) axisName =
        library.Function<decltype(axisName)>("SDL_GameControllerGetStringForAxis");
    decltype(&::SDL_GameControllerGetAxisFromString) axisFromName =
        library.Function<decltype(axisFromName)>("SDL_GameControllerGetAxisFromString");
};

// Makes null comparable and printable, since a std::string must not be built from a null pointer.
// The quotes keep a name spelled null apart from no name at all.
std::string Text(const char* s) { return s ? "\"" + std::string(s) + "\"" : "null"; }

TEST(SdlNames, EveryKeyAndControlIsNamedAndFoundAsSdlDoes) {
    RealSdl sdl;
    ASSERT_TRUE(sdl.scancodeName && sdl.scancodeFromName && sdl.buttonName && sdl.buttonFromName && sdl.axisName &&
                sdl.axisFromName);
    // Starts one below the first scancode and includes SDL_NUM_SCANCODES, so values just outside
    // the range at both ends are compared too.
    for (int i = -1; i <= SDL_NUM_SCANCODES; ++i) {
        const auto sc = static_cast<SDL_Scancode>(i);
        const std::string name = sdl.scancodeName(sc);
        EXPECT_EQ(SDL_GetScancodeName(sc), name) << "scancode " << i;
        if (name.empty()) continue;
        std::string lower = name;
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char first.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Compared with the library's lookup and not with sc, because a name shared by two keys
        // leads back to only one of them.
        EXPECT_EQ(SDL_GetScancodeFromName(name.c_str()), sdl.scancodeFromName(name.c_str())) << name;
        EXPECT_EQ(SDL_GetScancodeFromName(lower.c_str()), sdl.scancodeFromName(lower.c_str())) << lower;
    }
    for (int i = -1; i <= SDL_CONTROLLER_BUTTON_MAX; ++i) {
        const auto b = static_cast<SDL_GameControllerButton>(i);
        const char* name = sdl.buttonName(b);
        EXPECT_EQ(Text(SDL_GameControllerGetStringForButton(b)), Text(name)) << "button " << i;
        // Values without a control give null here, not an empty string, so there is no name to
        // look up.
        if (name) {
            EXPECT_EQ(SDL_GameControllerGetButtonFromString(name), sdl.buttonFromName(name)) << name;
        }
    }
    for (int i = -1; i <= SDL_CONTROLLER_AXIS_MAX; ++i) {
        const auto a = static_cast<SDL_GameControllerAxis>(i);
        const char* name = sdl.axisName(a);
        EXPECT_EQ(Text(SDL_GameControllerGetStringForAxis(a)), Text(name)) << "axis " << i;
        if (name) {
            EXPECT_EQ(SDL_GameControllerGetAxisFromString(name), sdl.axisFromName(name)) << name;
        }
    }
}

TEST(SdlNames, OddNamesAreAnsweredAsSdlAnswersThem) {
    RealSdl sdl;
    ASSERT_TRUE(sdl.scancodeFromName && sdl.buttonFromName && sdl.axisFromName);
    // None, unknown, case, a name two keys share (Return), half axes, a sign alone.
    const char* names[] = {nullptr, "", "NoSuchKey", "SPACE", "Return", "Keypad 1", "+leftx", "-lefty", "+",
                           "-a", "LEFTTRIGGER", "A", "a", "dpup", "Left Ctrl"};
    // Each name goes through all three lookups, so a button name such as "dpup" is also tried as a
    // key and as an axis.
    for (const char* name : names) {
        EXPECT_EQ(SDL_GetScancodeFromName(name), sdl.scancodeFromName(name)) << Text(name);
        EXPECT_EQ(SDL_GameControllerGetButtonFromString(name), sdl.buttonFromName(name)) << Text(name);
        EXPECT_EQ(SDL_GameControllerGetAxisFromString(name), sdl.axisFromName(name)) << Text(name);
    }
}

}  // namespace
}  // namespace nw::test
