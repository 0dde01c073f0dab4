// User-interface widgets, implemented by engine/ui/. The drawing and the pointer events arrive
// with the UI toolkit; these are the states components write.
#pragma once

#include <string>

#include "platform/scene.h"

namespace nw {

template <class T>
class TypeBuilder;

// A text label. `text` may carry colour markup: <color=red>word</color>.
class Text : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 32;  // canvas units
    static void Reflect(TypeBuilder<Text>& t);
};

// The on-screen joystick of the touch interface. `input` is the raw stick vector (each axis
// -1..1, zero while untouched), written by the touch layer (or a script); Direction() is the same
// vector after the optional per-axis snapping.
class Joystick : public Component {
public:
    Vec2 input;
    bool snapX = false;  // report x as -1, 0 or 1
    bool snapY = false;
    float deadZone = 0;  // |axis| below this reads 0

    Vec2 Direction() const {
        auto shape = [&](float v, bool snap) {
            if (v > -deadZone && v < deadZone) return 0.0f;
            if (!snap) return v;
            return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
        };
        return {shape(input.x, snapX), shape(input.y, snapY)};
    }
    static void Reflect(TypeBuilder<Joystick>& t);
};

}  // namespace nw
