#include "engine/automation/script_keyboard.h"

namespace nw {

void ScriptKeyboard::Key(InputState& input, SDL_Scancode key, bool down) {
    if (down && input.Bindings().Offer({BoundKind::Key, key, 1})) return;
    devices_.Key(key, down);
    // Between frames: the mouse is still and its step is never used.
    writer_.Write(input, devices_, noPads_, false, 1.0f / 60.0f);
    devices_.EndFrame();
}

}  // namespace nw
