// The rebindable places of a bindings set and the single inputs that go into them.
//
// A slot names a button ("Run"), one direction of an axis ("Horizontal+", "Vertical-": its keys
// and pad buttons) or a whole axis ("Mouse X": its mouse motion and sticks). Each slot has a
// keyboard side (keys, mouse buttons, the wheel, mouse motion) and a gamepad side (buttons,
// triggers, sticks); the first input of a side is the one the settings show and a rebind
// replaces, so the others (the arrow keys beside W/A/S/D, Keypad Enter beside Return) keep
// working and no side is ever left empty by a rebind.
#pragma once

#include <SDL_gamecontroller.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_bindings.h"
#include "platform/input.h"

namespace nw {

// One key, button, wheel direction, mouse direction or pad control.
struct BoundInput {
    BoundKind kind = BoundKind::None;
    int code = 0;    // scancode; SDL mouse button; SDL pad button or axis; motion 0 x, 1 y
    float sign = 1;  // the direction of a wheel, a mouse motion or a pad axis
    bool operator==(const BoundInput&) const = default;
    InputFamily Family() const;
};

enum class SlotPart { Button, Positive, Negative, Whole };

struct BindingSlot {
    std::string_view name;
    SlotPart part = SlotPart::Button;
};

// "Run" is a button when the set has one of that name, "X+" / "X-" a direction of axis X, and
// any other name of an axis the whole axis; nothing for a name the set does not have.
std::optional<BindingSlot> FindSlot(const InputBindings& set, std::string_view slot);
// Every slot of the set, buttons first, in the set's order (slot names as FindSlot reads them).
std::vector<std::string> AllSlots(const InputBindings& set);

// The inputs of one side of a slot, the shown one first.
std::vector<BoundInput> SideInputs(const InputBindings& set, BindingSlot slot, InputFamily side);
// Whether the slot can hold the input at all (a stick is no button, a key no stick).
bool Fits(SlotPart part, const BoundInput& input);
// Makes `input` the first of its side of the slot in place of the old first; the input leaves
// the rest of that side if it was there. False, with nothing changed, when it does not fit.
bool Assign(InputBindings& set, BindingSlot slot, const BoundInput& input);
// Puts the slot's inputs (both sides) back as `defaults` has them.
void ResetSlot(InputBindings& set, const InputBindings& defaults, BindingSlot slot);

// The word the bindings file uses for the input ("Left Shift", "right", "up", "-y", "a",
// "-lefty"); empty for an input the file cannot name.
std::string InputWord(const BoundInput& input);
// A key's label on the keyboard's layout (the key at the US "W" is "Z" on AZERTY); empty for
// other inputs or a key the layout gives no name.
std::string KeyLabel(const BoundInput& input);

// Whether another slot that is read at the same time has the shown input of this side too. The
// navigation's submit and cancel are read in menus only, the other buttons in play only, and the
// navigation's axes in both; so Escape for Cancel and for Pause is no conflict.
bool SlotConflicts(const InputBindings& set, std::string_view slot, InputFamily side);

}  // namespace nw
