// An engine with the SDL device layer, SDL's dummy video driver and one hidden 800x600 window
// (no display needed), a scene with a player, and helpers that push synthetic SDL events.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_module.h"
#include "platform/input.h"
#include "support/engine_fixture.h"

namespace nw::test {

// What the drawing backend would be told.
struct RecordedWindowEvents : WindowEvents {
    std::vector<std::pair<int, int>> resized;
    int fullscreenToggles = 0;
    std::vector<bool> focus;
    void OnWindowResized(int width, int height) override { resized.emplace_back(width, height); }
    void ToggleFullscreen() override { ++fullscreenToggles; }
    void OnFocusChanged(bool focused) override { focus.push_back(focused); }
};

inline std::string ShippedBindingsPath() { return std::string(NW_GAME_DIR) + "/input/bindings.json"; }

// A player whose look holds the mouse while enabled.
inline constexpr const char* kPlayerScene =
    R"({"objects": [{"name": "Player", "tag": "Player", "components": [{"type": "MouseLook", "Player": "Player"}]}]})";

class InputTest : public EngineTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The hidden window never has the focus; pads are read all the same.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        windowId = SDL_GetWindowID(window);
        StartModule(ShippedBindingsPath());
        LoadScene(kPlayerScene);
    }
    void TearDown() override {
        EngineTest::TearDown();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Drawing tests in the same process need the real video driver again.
        unsetenv("SDL_VIDEODRIVER");
    }
    // The engine again, from nothing, with the device layer reading `bindingsPath`.
    void RestartWith(const std::string& bindingsPath) {
        StartEngine();
        StartModule(bindingsPath);
        LoadScene(kPlayerScene);
    }
    void StartModule(const std::string& bindingsPath) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
        module = &engine->AddModule(std::make_unique<InputModule>(InputLinksOf(*engine, &windowEvents), bindingsPath));
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Key(SDL_Scancode key, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = key;
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        e.key.keysym.mod = mod;
        Push(e);
    }
    void MouseMove(int dx, int dy, int x = 400, int y = 300, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    void Click(bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    void Wheel(int notches, bool flipped = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId;
        e.wheel.y = notches;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        Push(e);
    }
    // `x`, `y`: 0..1 across the window from the top-left, as SDL gives them.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = windowId;
        Push(e);
    }
    void WindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = event;
        Push(e);
    }
    static bool Listed(std::string_view name) {
        for (const auto& n : Input::GetJoystickNames()) {
            if (n == name) return true;
        }
        return false;
    }

    SDL_Window* window = nullptr;
    Uint32 windowId = 0;
    RecordedWindowEvents windowEvents;
    InputModule* module = nullptr;
};

}  // namespace nw::test
