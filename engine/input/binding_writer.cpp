/*
 * Sends axis and button values to the input state only when they differ from the last ones sent.
 * axes_ and buttons_ hold those values in the same order as the live set, so Write can pair them
 * by index; Follow must rebuild them whenever the set's version changes, before any value is
 * compared.
 */
#include "engine/input/binding_writer.h"

#include <algorithm>

#include "engine/input/binding_values.h"

namespace nw {

namespace {

// Rebuilds `written` in the order of `names`: known names keep their last value, new ones start at
// zero, and a name that is gone is released if its last value was not zero, so it does not stay
// held.
template <class V, class Binding>
void Carry(std::vector<std::pair<std::string, V>>& written, const std::vector<Binding>& names, auto release) {
    std::vector<std::pair<std::string, V>> next;
    for (const Binding& b : names) {
        auto it = std::find_if(written.begin(), written.end(), [&](const auto& w) { return w.first == b.name; });
        next.emplace_back(b.name, it == written.end() ? V{} : it->second);
    }
    for (const auto& w : written) {
        const std::string& name = w.first;
        const bool kept = std::any_of(names.begin(), names.end(), [&](const Binding& b) { return b.name == name; });
        if (!kept && w.second != V{}) release(name);
    }
    written = std::move(next);
}

}  // namespace

void BindingWriter::Follow(InputState& input, const InputBindings& set) {
    Carry(axes_, set.axes, [&](const std::string& name) { input.SetAxis(name, 0); });
    Carry(buttons_, set.buttons, [&](const std::string& name) { input.SetButton(name, false); });
}

void BindingWriter::Write(InputState& input, const DeviceState& devices, const Gamepads& pads, bool mouseLook,
                          float mouseStep) {
    const LiveBindings& live = input.Bindings();
    const InputBindings& set = live.Get();
    // started_ forces the first Follow even if the live version equals the initial 0; without it
    // the lists could be empty when indexed.
    if (!started_ || version_ != live.Version()) {
        started_ = true;
        version_ = live.Version();
        Follow(input, set);
    }
    for (size_t i = 0; i < set.axes.size(); ++i) {
        const AxisBinding& axis = set.axes[i];
        const float deadZone = input.StickDeadZone(axis.name, set.stickDeadZone);
        const float v = AxisValue(axis, set, devices, pads, mouseLook, mouseStep, deadZone);
        // When the mouse stops, the drop to 0 is a change and is sent once.
        if (v == axes_[i].second) continue;
        axes_[i].second = v;
        input.SetAxis(axis.name, v);
    }
    for (size_t i = 0; i < set.buttons.size(); ++i) {
        const char held = ButtonHeld(set.buttons[i], set, devices, pads) ? 1 : 0;
        if (held == buttons_[i].second) continue;
        buttons_[i].second = held;
        input.SetButton(set.buttons[i].name, held != 0);
    }
}

}  // namespace nw
