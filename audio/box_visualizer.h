// Marks a box for the scene's authors (its outline colour); the game itself does nothing with it.
#pragma once

#include "platform/reflect.h"

namespace nw {

class BoxVisualizer : public Component {
public:
    Color gizmoColor{0, 0, 0, 0};
    static void Reflect(TypeBuilder<BoxVisualizer>& t) { NW_FIELD(t, gizmoColor); }
};

}  // namespace nw
