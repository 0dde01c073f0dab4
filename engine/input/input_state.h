// What the input devices (or the automation script) report, turned into this frame's axes,
// button edges, touches and mouse position. Requests made between frames take effect at the next
// frame's input step, so a press shows its edge on the next frame.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/strings.h"
#include "engine/input/navigation_names.h"
#include "engine/input/live_bindings.h"
#include "platform/input.h"

namespace nw {

class InputState {
public:
    static constexpr int kMouseButtons = 3;  // left, right, middle

    // ---- what devices and scripts request ----
    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, bool held);
    void ConnectGamepad(std::string name);
    void DisconnectGamepad(std::string_view name);
    void TouchEvent(int fingerId, TouchPhase phase, Vec2 position);
    void SetMouse(Vec2 position);
    // `button` 0 left, 1 right, 2 middle.
    void SetMouseButton(int button, bool held);
    // Wheel notches turned since the last frame (y away from the player, x to the right).
    void Scroll(Vec2 notches) { requestedScroll_ = requestedScroll_ + notches; }
    void SetNavigation(NavigationNames names) { navigation_ = std::move(names); }
    // A component's wish to hold the mouse for looking (Input::LockCursor); the device layer
    // decides with the window's focus and the pause.
    void RequestCursorLock(bool locked) { cursorLockRequested_ = locked; }
    bool CursorLockRequested() const { return cursorLockRequested_; }
    // The game's own dead zone for the sticks of one named axis (Input::SetStickDeadZone); a
    // negative value gives the axis back to the bindings' shared one.
    void SetStickDeadZone(std::string_view axis, float deadZone);
    float StickDeadZone(std::string_view axis, float fallback) const;

    // ---- the frame's input step ----
    void BeginFrame();

    // ---- what components read ----
    float Axis(std::string_view name) const;
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;
    const std::vector<std::string>& Gamepads() const { return gamepads_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    Vec2 Mouse() const { return mouse_; }
    bool MouseButton(int button) const;
    Vec2 ScrollDelta() const { return scroll_; }
    const NavigationNames& Navigation() const { return navigation_; }
    // The named buttons held this frame, by name (for scripts).
    std::vector<std::string> HeldButtons() const;

    // ---- the bindings in play (devices read them; rebinding changes them) ----
    LiveBindings& Bindings() { return bindings_; }
    const LiveBindings& Bindings() const { return bindings_; }

private:
    template <class V>
    using Map = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;
    struct ButtonState {
        bool requested = false;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct PendingTouch {
        int fingerId;
        TouchPhase phase;
        Vec2 position;
    };
    Map<float> requestedAxes_;
    Map<float> axes_;
    Map<ButtonState> buttons_;
    std::vector<std::string> gamepads_;
    std::vector<Touch> touches_;
    std::vector<PendingTouch> pendingTouches_;
    Vec2 requestedMouse_;
    Vec2 mouse_;
    std::array<bool, kMouseButtons> requestedMouseButtons_{};
    std::array<bool, kMouseButtons> mouseButtons_{};
    Vec2 requestedScroll_;
    Vec2 scroll_;
    NavigationNames navigation_;
    bool cursorLockRequested_ = false;
    Map<float> stickDeadZones_;
    LiveBindings bindings_;
};

}  // namespace nw
