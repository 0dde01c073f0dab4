// A keyboard of the script's own: keys pressed and let go by name go through the live bindings
// to the named axes and buttons, the way the device layer takes a real keyboard's (a waiting
// rebind takes the press first), so a script sees a rebound key move its action.
#pragma once

#include <SDL_scancode.h>

#include "engine/input/binding_writer.h"
#include "engine/input/device_state.h"
#include "engine/input/gamepads.h"
#include "engine/input/input_state.h"

namespace nw {

class ScriptKeyboard {
public:
    void Key(InputState& input, SDL_Scancode key, bool down);

private:
    DeviceState devices_;
    Gamepads noPads_;
    BindingWriter writer_;
};

}  // namespace nw
