// Where a widget is on the screen, and which way the last layout ran, for widgets that follow
// the pointer.
#pragma once

#include "engine/ui/ui_system.h"

namespace nw {

// The object's screen rectangle at the last layout; false when it was never laid out.
inline bool ScreenRectOf(const GameObject& obj, Rect& out) {
    const UiSystem* ui = UiSystem::CurrentOrNull();
    return ui && ui->Layout().ScreenRectOf(obj, out);
}

// Whether the last layout mirrored the scene (a right-to-left interface): what a widget writes
// back into a rectangle is in the scene's left-to-right terms.
inline bool LaidMirrored() {
    const UiSystem* ui = UiSystem::CurrentOrNull();
    return ui && ui->Layout().Mirrored();
}

}  // namespace nw
