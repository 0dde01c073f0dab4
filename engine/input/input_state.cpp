/*
 * Devices and scripts leave requests between frames, and BeginFrame turns them into the values the
 * readers return for the whole frame. Axes, buttons and the mouse keep a requested and a current
 * copy; touches wait in a queue that is replayed in order, and wheel motion is summed and then
 * spent. The gamepad list and the stick dead zones skip this step and change at once.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace nw {

void InputState::SetAxis(std::string_view name, float value) {
    // The lookup takes the view itself, so a string is built only the first time a name is set.
    auto it = requestedAxes_.find(name);
    if (it == requestedAxes_.end()) requestedAxes_.emplace(std::string(name), value);
    else it->second = value;
}

// Only the last request before BeginFrame counts: a press and release between two frames leave no
// edge.
void InputState::SetButton(std::string_view name, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
    it->second.requested = held;
}

void InputState::ConnectGamepad(std::string name) { gamepads_.push_back(std::move(name)); }

// Removes the first entry of that name only, so two pads with the same name need two calls.
void InputState::DisconnectGamepad(std::string_view name) {
    auto it = std::find(gamepads_.begin(), gamepads_.end(), name);
    if (it != gamepads_.end()) gamepads_.erase(it);
}

void InputState::TouchEvent(int fingerId, TouchPhase phase, Vec2 position) {
    pendingTouches_.push_back({fingerId, phase, position});
}

void InputState::SetMouse(Vec2 position) { requestedMouse_ = position; }

void InputState::SetMouseButton(int button, bool held) {
    if (button >= 0 && button < kMouseButtons) requestedMouseButtons_[static_cast<size_t>(button)] = held;
}

bool InputState::MouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseButtons_[static_cast<size_t>(button)];
}

void InputState::BeginFrame() {
    // Requests are not cleared, so an axis keeps its value until it is set again.
    for (auto& [name, value] : requestedAxes_) {
        auto it = axes_.find(name);
        if (it == axes_.end()) axes_.emplace(name, value);
        else it->second = value;
    }
    for (auto& [name, b] : buttons_) {
        // Edges compare the request with last frame's held state, so held must be updated last. A
        // button requested for two frames reads down and held on the first, only held on the
        // second.
        b.down = b.requested && !b.held;
        b.up = !b.requested && b.held;
        b.held = b.requested;
    }
    // Touches that ended last frame leave the list; the rest stand still unless moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (const PendingTouch& p : pendingTouches_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == p.fingerId; });
        bool ends = p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled;
        // The end of a finger that is not down (a lost press, a second release) starts nothing:
        // as a new touch it would rest on the screen for ever.
        if (ends && it == touches_.end()) continue;
        // A second Began replaces the finger's old entry and moves it to the end of the list. A
        // move from an unlisted finger also starts a touch, with no delta.
        if (p.phase == TouchPhase::Began || it == touches_.end()) {
            if (it != touches_.end()) touches_.erase(it);
            touches_.push_back({p.fingerId, p.position, {}, TouchPhase::Began});
            continue;
        }
        // Moves within one frame add up: from x 10 to 14 to 19 gives a delta of 9.
        it->deltaPosition = it->deltaPosition + (p.position - it->position);
        it->position = p.position;
        // A finger that lands and moves in one frame still reads Began; one that also lifts reads
        // Ended, so its end is not lost.
        if (it->phase != TouchPhase::Began) it->phase = p.phase;
        if (ends) it->phase = p.phase;
    }
    pendingTouches_.clear();
    mouse_ = requestedMouse_;
    mouseButtons_ = requestedMouseButtons_;
    scroll_ = requestedScroll_;
    requestedScroll_ = {};
}

float InputState::Axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

bool InputState::Button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}

bool InputState::ButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

bool InputState::ButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

void InputState::SetStickDeadZone(std::string_view axis, float deadZone) {
    auto it = stickDeadZones_.find(axis);
    // Written as a negation so that NaN, like a negative value, removes the axis's own zone.
    if (!(deadZone >= 0)) {
        if (it != stickDeadZones_.end()) stickDeadZones_.erase(it);
        return;
    }
    // Below 1: the stretch past the zone divides by what is left of the travel.
    deadZone = std::min(deadZone, 0.95f);
    if (it != stickDeadZones_.end()) it->second = deadZone;
    else stickDeadZones_.emplace(std::string(axis), deadZone);
}

float InputState::StickDeadZone(std::string_view axis, float fallback) const {
    auto it = stickDeadZones_.find(axis);
    return it == stickDeadZones_.end() ? fallback : it->second;
}

std::vector<std::string> InputState::HeldButtons() const {
    std::vector<std::string> held;
    for (const auto& [name, state] : buttons_) {
        if (state.held) held.push_back(name);
    }
    // The map has no fixed order; sorting gives scripts the same list for the same buttons.
    std::sort(held.begin(), held.end());
    return held;
}

}  // namespace nw
