// Turns what the keyboard, the mouse and the pads are doing into the named axes and buttons of
// the live bindings, and writes each into the input state only when its value changed, so a
// script holding a name is not overwritten every frame by idle devices. The device layer keeps
// one, and so does a script's own keyboard.
#pragma once

#include <string>
#include <vector>

#include "engine/input/device_state.h"
#include "engine/input/gamepads.h"
#include "engine/input/input_state.h"

namespace nw {

class BindingWriter {
public:
    // `mouseLook`: mouse motion turns the look axes; `mouseStep`: the frame step of its rate.
    void Write(InputState& input, const DeviceState& devices, const Gamepads& pads, bool mouseLook, float mouseStep);

private:
    // A new set of names: values written for names that are gone are let go.
    void Follow(InputState& input, const InputBindings& set);

    unsigned version_ = 0;
    bool started_ = false;
    std::vector<std::pair<std::string, float>> axes_;
    std::vector<std::pair<std::string, char>> buttons_;
};

}  // namespace nw
