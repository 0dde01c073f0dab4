// Where a widget is on the screen, for widgets that follow the pointer.
#pragma once

#include "engine/ui/ui_system.h"

namespace nw {

// The object's screen rectangle at the last layout; false when it was never laid out.
inline bool ScreenRectOf(const GameObject& obj, Rect& out) {
    const UiSystem* ui = UiSystem::CurrentOrNull();
    return ui && ui->Layout().ScreenRectOf(obj, out);
}

}  // namespace nw
