/*
 * Drains SDL's event queue in PollInput and brings the result to InputState. Keys, buttons and
 * motion gather in devices_ and pads_, which writer_ receives once the queue is empty; pointer
 * position, touches and scrolling go to InputState directly as events arrive. While a rebind is
 * listening, presses are offered to the live bindings first, and one that is taken goes no
 * further. Capture of the mouse is worked out again on focus, Escape and click events and once a
 * frame.
 */
#include "engine/input/input_module.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <string_view>

#include "engine/input/binding_values.h"

namespace nw {

namespace {

// Compares with the exact names SDL_GetPlatform returns for the two systems.
bool IsPhoneOrTablet() {
    std::string_view p = SDL_GetPlatform();
    return p == "Android" || p == "iOS";
}

}  // namespace

InputModule::InputModule(InputLinks links, std::string bindingsPath) : links_(links) {
    Log& log = links_.log;
    // The subsystems are started one by one so that a failure costs just that part. The bits that
    // succeeded are remembered, and the destructor quits those and no others.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) subsystems_ |= SDL_INIT_EVENTS;
    else log.Write(Log::Level::Error, std::string("input: SDL events unavailable: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) subsystems_ |= SDL_INIT_GAMECONTROLLER;
    else log.Write(Log::Level::Warning, std::string("input: no gamepads: ") + SDL_GetError());
    // Without haptics pads still rumble through SDL_GameControllerRumble; nothing else needs it.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) subsystems_ |= SDL_INIT_HAPTIC;
    else log.Write(Log::Level::Info, std::string("input: no haptic devices: ") + SDL_GetError());

    LoadBindings(bindingsPath);
    // Must follow LoadBindings, which puts in place the set that Bindings() is read from here.
    links_.input.SetNavigation(Bindings().navigation);
    // Mappings are added before the first PollInput, so pads announced at start-up are opened with
    // them known.
    LoadControllerDatabase(bindingsPath);
    // On a phone or tablet the keyboard starts unlisted; the first real key or mouse event lists
    // it.
    ListKeyboard(!IsPhoneOrTablet(), links_.input);
}

InputModule::~InputModule() {
    // The controllers must be closed while their subsystem still runs. The destructor of pads_
    // comes after this body and then finds an empty list.
    pads_.CloseAll();
    if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void InputModule::LoadBindings(const std::string& path) {
    // Starts as the built-in set, and ParseBindingsFile leaves it alone on failure, so SetDefaults
    // below gets a complete set whichever branch runs.
    InputBindings shipped = DefaultBindings();
    Log& log = links_.log;
    std::vector<std::string> problems;
    std::error_code ec;
    // With an error code, a path that cannot be examined counts as not found instead of throwing
    // out of the constructor.
    if (!std::filesystem::exists(path, ec)) {
        log.Write(Log::Level::Warning, "input bindings " + path + ": not found; the built-in bindings are used");
    } else if (!ParseBindingsFile(path, shipped, problems)) {
        for (const auto& p : problems)
            log.Write(Log::Level::Error, "input bindings " + path + ": " + p + "; the built-in bindings are used");
    } else {
        std::vector<std::string> missing;
        AddMissingBindings(shipped, DefaultBindings(), missing);
        for (const auto& m : missing)
            log.Write(Log::Level::Warning, "input bindings " + path + ": " + m + "; the built-in one is used");
    }
    // The player's own changes are read over the shipped set.
    links_.input.Bindings().SetDefaults(shipped);
}

void InputModule::LoadControllerDatabase(const std::string& bindingsPath) {
    // The database is looked for beside the bindings: "game/input/bindings.json" leads to
    // "game/input/gamecontrollerdb.txt".
    const std::string db = (std::filesystem::path(bindingsPath).parent_path() / "gamecontrollerdb.txt").string();
    std::error_code ec;
    // The database is optional, so its absence is not logged; without the gamepad subsystem there
    // is nothing to map.
    if (!(subsystems_ & SDL_INIT_GAMECONTROLLER) || !std::filesystem::exists(db, ec)) return;
    if (SDL_GameControllerAddMappingsFromFile(db.c_str()) < 0)
        links_.log.Write(Log::Level::Warning,
                               "input: controller mappings " + db + " not read: " + SDL_GetError());
}

// Runs once a frame, and the order matters: all events first, then the steps that depend on the
// whole batch, then the writer, and the two EndFrame calls last.
void InputModule::PollInput() {
    InputState& input = links_.input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input);

    // The rumbles asked for since the last frame: pads rumble once for them all.
    if (links_.app.pendingRumbles > 0) pads_.Rumble(kRumbleMilliseconds);
    links_.app.pendingRumbles = 0;
    // The scene or the time scale may have changed since the last frame.
    UpdateCapture();
    // Before the writer, so that an axis chosen for a binding in this frame is already on hold
    // when the pads are handed over.
    OfferPadAxes();
    devices_.StepWheel();
    writer_.Write(input, devices_, pads_, captured_, MouseFrameStep(links_.clock.frameRealStep));
    // Clearing any earlier would lose taps that began and ended within this batch of events,
    // before the writer saw them.
    devices_.EndFrame();
    pads_.EndFrame();
}

void InputModule::Handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        links_.app.quit = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindow(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(e.key, input);
        break;
    case SDL_MOUSEMOTION:
        // The position is updated for a finger's imitation too, so the pointer follows a touch
        // even though the rest is skipped.
        input.SetMouse(MouseFromTop(e.motion.windowID, e.motion.x, e.motion.y));
        // A finger's imitation of the mouse is not a mouse, and does not turn the view.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        ListKeyboard(true, input);
        // Motion can answer a rebind while the cursor is free, as it is in a menu; it reaches
        // devices_ just when the mouse is captured.
        OfferMotion(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
        if (captured_) devices_.MouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        input.SetMouse(MouseFromTop(e.button.windowID, e.button.x, e.button.y));
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // A taken press reaches neither devices_ nor the interface. Its release later passes
        // through, which merely sets flags that are already false.
        if (down && OfferPress({BoundKind::MouseButton, e.button.button, 1})) break;
        devices_.MouseButton(e.button.button, down);
        // The interface's pointer: left, right and middle as InputState numbers them.
        if (int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1; b >= 0) {
            input.SetMouseButton(b, down);
        }
        if (down) {
            ListKeyboard(true, input);
            // A click takes back what Escape did. Capture is updated at once, so motion later in
            // the same batch already turns the view.
            escaped_ = false;
            UpdateCapture();
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        const int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        // A flipped wheel reports the opposite sign, so 1 becomes -1 here and positive means up
        // for the bindings and for scrolling alike.
        const int y = flip * e.wheel.y;
        if (y != 0 && OfferPress({BoundKind::Wheel, 0, y > 0 ? 1.0f : -1.0f})) break;
        if (y != 0) devices_.Wheel(y);
        input.Scroll({static_cast<float>(flip * e.wheel.x), static_cast<float>(y)});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(e.tfinger, input);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // In the added event `which` is a device index; in the removed event below it is an
        // instance id.
        HandleGamepadAdded(e.cdevice.which, input);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        HandleGamepadRemoved(e.cdevice.which, input);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (OfferPress({BoundKind::PadButton, e.cbutton.button, 1})) {
            // Pads are polled for their current state, so dropping the event is not enough: the
            // button is still down and would read as held. Keys need no such hold, because
            // devices_ knows only the events passed to it.
            pads_.Hold(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            break;
        }
        pads_.ButtonPressed(e.cbutton.which, e.cbutton.button);
        break;
    case SDL_CONTROLLERBUTTONUP:
        // Ends a hold left by a rebind. The ordinary released state needs no note, since it is
        // polled from SDL.
        pads_.ButtonReleased(e.cbutton.button);
        break;
    default:
        break;
    }
}

void InputModule::HandleKey(const SDL_KeyboardEvent& e, InputState& input) {
    const bool down = e.type == SDL_KEYDOWN;
    // Repeats are dropped before the offer. Otherwise a key just taken for a binding and still
    // down would register as a press on its next repeat.
    if (down && e.repeat) return;
    const SDL_Scancode key = e.keysym.scancode;
    if (down && OfferPress({BoundKind::Key, key, 1})) return;
    devices_.Key(key, down);
    if (!down) return;
    ListKeyboard(true, input);
    if (key == SDL_SCANCODE_ESCAPE) {
        // Frees the cursor until the next click or until the game's own conditions do so. An
        // Escape taken by a rebind returned above and does not get here.
        escaped_ = true;
        UpdateCapture();
    } else if ((key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) && (e.keysym.mod & KMOD_ALT)) {
        if (links_.window) links_.window->ToggleFullscreen();
    }
}

void InputModule::HandleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // Kept in window points, the unit of mouse events, for WindowSize to use when no window
        // can be found. The drawable size below is for the window object.
        lastWidth_ = e.data1;
        lastHeight_ = e.data2;
        if (!links_.window) break;
        // On high-density screens the drawable has more pixels than the window has points.
        int w = e.data1, h = e.data2;
        if (SDL_Window* win = SDL_GetWindowFromID(e.windowID)) SDL_GL_GetDrawableSize(win, &w, &h);
        links_.window->OnWindowResized(w, h);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        links_.app.focused = focused_;
        // Keys let go in another window never come back to us as releases.
        if (!focused_) {
            devices_.ReleaseAll();
            // The interface's buttons live in InputState, apart from devices_, so they have to be
            // released separately.
            for (int b = 0; b < InputState::kMouseButtons; ++b) links_.input.SetMouseButton(b, false);
        }
        UpdateCapture();
        if (links_.window) links_.window->OnFocusChanged(focused_);
        break;
    default:
        break;
    }
}

void InputModule::HandleFinger(const SDL_TouchFingerEvent& e, InputState& input) {
    // SDL's imitation of a touch by the mouse (when asked for) is the mouse again.
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    // Touches are measured from the bottom: in a window 800 high, e.y = 0.25 gives (1 - 0.25) *
    // 800 = 600.
    int width = 0, height = 0;
    WindowSize(e.windowID, width, height);
    // SDL gives 0..1 across the window from the top-left.
    const Vec2 at{e.x * static_cast<float>(width), (1.0f - e.y) * static_cast<float>(height)};
    if (e.type == SDL_FINGERDOWN) {
        const int n = fingers_.Land(e.touchId, e.fingerId);
        // A negative number means the finger was given no touch, so nothing begins for it.
        if (n < 0) return;
        ListKeyboard(false, input);
        input.TouchEvent(n, TouchPhase::Began, at);
        return;
    }
    const int n = fingers_.Find(e.touchId, e.fingerId);
    if (n < 0) return;
    if (e.type == SDL_FINGERMOTION) {
        input.TouchEvent(n, TouchPhase::Moved, at);
    } else {
        // The end is reported under the finger's number before Lift gives that number up.
        input.TouchEvent(n, TouchPhase::Ended, at);
        fingers_.Lift(n);
    }
}

void InputModule::HandleGamepadAdded(int deviceIndex, InputState& input) {
    std::string name, error;
    if (pads_.Open(deviceIndex, name, error)) {
        input.ConnectGamepad(name);
        links_.log.Write(Log::Level::Info, "input: gamepad connected: " + name);
    } else if (!error.empty()) {
        links_.log.Write(Log::Level::Warning, "input: gamepad not opened: " + error);
    }
}

void InputModule::HandleGamepadRemoved(SDL_JoystickID id, InputState& input) {
    std::string name;
    // A pad that was never opened was never connected to InputState, so stopping here keeps
    // connects and disconnects in pairs.
    if (!pads_.Close(id, name)) return;
    input.DisconnectGamepad(name);
    links_.log.Write(Log::Level::Info, "input: gamepad disconnected: " + name);
}

// Acts on changes alone. Key and mouse events call this constantly, and without the test each
// would connect the keyboard again.
void InputModule::ListKeyboard(bool listed, InputState& input) {
    if (listed == keyboardListed_) return;
    keyboardListed_ = listed;
    if (listed) input.ConnectGamepad(kKeyboardName);
    else input.DisconnectGamepad(kKeyboardName);
}

void InputModule::UpdateCapture() {
    // Looking asks for the mouse; menus, pause and other windows need the cursor.
    const bool want = focused_ && !escaped_ && links_.clock.timeScale != 0 && links_.input.CursorLockRequested();
    if (want == captured_) return;
    // This follows the wish, not SDL's answer: after a refusal motion still turns the view and SDL
    // is not asked again every frame. captureRefused_ limits the warning to one.
    captured_ = want;
    if (SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE) != 0 && want && !captureRefused_) {
        captureRefused_ = true;
        links_.log.Write(Log::Level::Warning,
                               std::string("input: the mouse cannot be held for looking: ") + SDL_GetError());
    }
}

// True means the press now belongs to a binding and the caller must drop it. With nobody
// listening, or when the offer is declined, it is handled as usual.
bool InputModule::OfferPress(const BoundInput& press) {
    LiveBindings& live = links_.input.Bindings();
    if (live.Listening().empty()) return false;
    if (!live.Offer(press)) return false;
    listenMotion_ = {};
    return true;
}

void InputModule::OfferMotion(float dx, float dy) {
    // Far enough to be meant, not the hand settling on the mouse.
    constexpr float kMotionPixels = 24;
    LiveBindings& live = links_.input.Bindings();
    if (live.Listening().empty()) {
        listenMotion_ = {};
        return;
    }
    // Summed over events, so a slow move counts too: (10, 2) and then (15, -1) give (25, 1), which
    // is past 24 and is offered as x with sign +1. Equal distances count as x.
    listenMotion_ = listenMotion_ + Vec2{dx, dy};
    const bool alongX = std::fabs(listenMotion_.x) >= std::fabs(listenMotion_.y);
    const float along = alongX ? listenMotion_.x : listenMotion_.y;
    if (std::fabs(along) < kMotionPixels) return;
    // If the offer is declined the sum stays, and the next motion offers again.
    if (live.Offer({BoundKind::MouseMotion, alongX ? 0 : 1, along < 0 ? -1.0f : 1.0f})) listenMotion_ = {};
}

// A stick already at 0.8 when the wait begins is ignored until it has been under kRest. After it
// drops to 0.1, a push to -0.7 is offered with sign -1.
void InputModule::OfferPadAxes() {
    // Pushed this far from a rest seen during the wait, a stick or trigger is chosen.
    constexpr float kChosen = 0.6f;
    LiveBindings& live = links_.input.Bindings();
    if (live.Listening().empty()) {
        axisAtRest_.fill(false);
        return;
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        const auto axis = static_cast<SDL_GameControllerAxis>(a);
        const float v = pads_.RawAxis(axis);
        bool& rested = axisAtRest_[static_cast<size_t>(a)];
        if (std::fabs(v) < Gamepads::kRest) rested = true;
        if (!rested || std::fabs(v) < kChosen) continue;
        // A declined axis does not end the search; the following ones still get their chance.
        if (!live.Offer({BoundKind::PadAxis, a, v < 0 ? -1.0f : 1.0f})) continue;
        pads_.Hold(axis);
        // The next wait must see every axis at rest afresh, so this push cannot answer it as well.
        axisAtRest_.fill(false);
        return;
    }
}

// In a window 600 high, y = 0 at the top becomes 599 and y = 599 becomes 0.
Vec2 InputModule::MouseFromTop(Uint32 windowId, int x, int y) {
    int width = 0, height = 0;
    WindowSize(windowId, width, height);
    // Pixel rows 0..height-1 from the top become rows height-1..0 from the bottom.
    return {static_cast<float>(x), static_cast<float>(height - 1 - y)};
}

void InputModule::WindowSize(Uint32 windowId, int& width, int& height) {
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    // Reached for an id of 0 and for one SDL no longer knows; the window with keyboard focus
    // stands in, and after that the last size seen.
    if (!w) w = SDL_GetKeyboardFocus();
    if (w) {
        SDL_GetWindowSize(w, &width, &height);
        return;
    }
    width = lastWidth_;
    height = lastHeight_;
}

}  // namespace nw
