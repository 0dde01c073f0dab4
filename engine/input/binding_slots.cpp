/*
 * Converts between the per-device lists inside a bindings set and one ordered list of single
 * inputs for each side of a slot. A slot name is resolved by FindSlot, SideOf then points a Side
 * at the lists that belong to that slot and device family, and Read and Write move the inputs out
 * and back. Assign and ResetSlot edit a set along that path, while SideInputs and SlotConflicts
 * only read. Nothing is kept between calls, and a BindingSlot merely views its name, so the text
 * it came from must outlive it.
 */
#include "engine/input/binding_slots.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>

#include <algorithm>

namespace nw {

namespace {

// The first entry wins when a name occurs twice. The result points into the list itself, so it
// holds only until the list is resized, and it is const when the list is.
template <class List>
auto* Named(List& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b.name == name; });
    return it == list.end() ? nullptr : &*it;
}

// The sign stays 1 for keys and buttons, which have no direction; Assign and SlotConflicts compare
// signs for them, so another value would count as a different control.
BoundInput Key(SDL_Scancode k) { return {BoundKind::Key, static_cast<int>(k), 1}; }
BoundInput PadButton(SDL_GameControllerButton b) { return {BoundKind::PadButton, static_cast<int>(b), 1}; }
BoundInput PadAxis(SDL_GameControllerAxis a, float sign) { return {BoundKind::PadAxis, static_cast<int>(a), sign}; }

bool IsTrigger(int axis) { return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT; }

// The lists of one side of a slot, read into one ordered list and written back from one.
struct Side {
    // A null pointer means that the slot cannot hold this kind of input on this side. The others
    // borrow the binding's own lists, so a Side must not outlive the set or a change to its axes
    // or buttons vectors.
    std::vector<SDL_Scancode>* keys = nullptr;
    std::vector<Uint8>* mouseButtons = nullptr;
    int* wheel = nullptr;
    std::vector<MouseSource>* mouse = nullptr;
    std::vector<SDL_GameControllerButton>* pad = nullptr;
    std::vector<SDL_GameControllerAxis>* triggers = nullptr;
    std::vector<StickSource>* sticks = nullptr;

    // The order is fixed by kind, then by position in each list, so a button's keyboard side
    // starts with its first key if it has one, else its first mouse button, else the wheel. The
    // result is a copy, which lets Write clear the lists it came from.
    std::vector<BoundInput> Read() const {
        std::vector<BoundInput> out;
        if (keys) for (SDL_Scancode k : *keys) out.push_back(Key(k));
        if (mouseButtons) for (Uint8 b : *mouseButtons) out.push_back({BoundKind::MouseButton, b, 1});
        // Zero stands for no wheel binding and gives no input.
        if (wheel && *wheel != 0) out.push_back({BoundKind::Wheel, 0, static_cast<float>(*wheel)});
        if (mouse) for (const MouseSource& m : *mouse) out.push_back({BoundKind::MouseMotion, m.vertical ? 1 : 0, m.sign});
        if (pad) for (SDL_GameControllerButton b : *pad) out.push_back(PadButton(b));
        if (triggers) for (SDL_GameControllerAxis a : *triggers) out.push_back(PadAxis(a, 1));
        if (sticks) for (const StickSource& s : *sticks) out.push_back(PadAxis(s.axis, s.sign));
        return out;
    }
    // Replaces everything on the side. Each input must be of a kind this side holds, as its list
    // is used without a null test: Assign ensures it through Fits, ResetSlot by reading the same
    // slot and family from the defaults.
    void Write(const std::vector<BoundInput>& inputs) const {
        if (keys) keys->clear();
        if (mouseButtons) mouseButtons->clear();
        if (wheel) *wheel = 0;
        if (mouse) mouse->clear();
        if (pad) pad->clear();
        if (triggers) triggers->clear();
        if (sticks) sticks->clear();
        for (const BoundInput& in : inputs) {
            switch (in.kind) {
            case BoundKind::Key: keys->push_back(static_cast<SDL_Scancode>(in.code)); break;
            case BoundKind::MouseButton: mouseButtons->push_back(static_cast<Uint8>(in.code)); break;
            // Only the direction is stored, so a wheel value of 3 comes back as 1.
            case BoundKind::Wheel: *wheel = in.sign < 0 ? -1 : 1; break;
            case BoundKind::MouseMotion: mouse->push_back({in.code == 1, in.sign}); break;
            case BoundKind::PadButton: pad->push_back(static_cast<SDL_GameControllerButton>(in.code)); break;
            case BoundKind::PadAxis:
                // Buttons have a trigger list and whole axes a stick list, never both, so the one
                // present decides. A trigger's sign is not stored.
                if (triggers) triggers->push_back(static_cast<SDL_GameControllerAxis>(in.code));
                else sticks->push_back({static_cast<SDL_GameControllerAxis>(in.code), in.sign});
                break;
            case BoundKind::None: break;
            }
        }
    }
};

// An unknown name gives a Side with every pointer null. A found one has exactly one of keys, pad,
// mouse and sticks set, which is why callers test those four to learn whether the slot exists. For
// example, the positive part of an axis on the keyboard side sets keys alone.
Side SideOf(InputBindings& set, BindingSlot slot, InputFamily family) {
    Side s;
    const bool keyboard = family == InputFamily::Keyboard;
    if (slot.part == SlotPart::Button) {
        ButtonBinding* b = Named(set.buttons, slot.name);
        if (!b) return s;
        if (keyboard) s.keys = &b->keys, s.mouseButtons = &b->mouseButtons, s.wheel = &b->wheel;
        else s.pad = &b->padButtons, s.triggers = &b->padTriggers;
        return s;
    }
    AxisBinding* a = Named(set.axes, slot.name);
    if (!a) return s;
    if (slot.part == SlotPart::Whole) {
        if (keyboard) s.mouse = &a->mouse;
        else s.sticks = &a->sticks;
    } else if (slot.part == SlotPart::Positive) {
        if (keyboard) s.keys = &a->positiveKeys;
        else s.pad = &a->positivePad;
    } else {
        if (keyboard) s.keys = &a->negativeKeys;
        else s.pad = &a->negativePad;
    }
    return s;
}

// Where a slot is read: the navigation's submit and cancel in menus, its axes in menus and in
// play, everything else in play.
enum Reads { kMenus = 1, kPlay = 2 };
// The result is a set of bits, so two slots are read together when the AND of their values is not
// zero: a navigation axis (3) overlaps submit (1) and an ordinary button (2), but those two do not
// overlap each other.
int ReadWhere(const InputBindings& set, std::string_view name) {
    const NavigationNames& n = set.navigation;
    if (name == n.submit || name == n.cancel) return kMenus;
    if (name == n.horizontal || name == n.vertical) return kMenus | kPlay;
    return kPlay;
}

// Takes off one trailing sign at most: "X+" becomes "X" and "Run" stays as it is, so an unchanged
// length tells FindSlot there was no sign.
std::string_view NameOf(std::string_view slot) {
    if (!slot.empty() && (slot.back() == '+' || slot.back() == '-')) slot.remove_suffix(1);
    return slot;
}

}  // namespace

// Whatever is not a pad control counts as keyboard, BoundKind::None included.
InputFamily BoundInput::Family() const {
    return kind == BoundKind::PadButton || kind == BoundKind::PadAxis ? InputFamily::Gamepad : InputFamily::Keyboard;
}

// The full text is tried before a sign is cut off, so an axis whose own name ends in "-" is still
// found whole, and a button hides an axis of the same name. The returned name views the caller's
// `slot`, not the set.
std::optional<BindingSlot> FindSlot(const InputBindings& set, std::string_view slot) {
    if (Named(set.buttons, slot)) return BindingSlot{slot, SlotPart::Button};
    if (Named(set.axes, slot)) return BindingSlot{slot, SlotPart::Whole};
    const std::string_view name = NameOf(slot);
    if (name.size() == slot.size() || !Named(set.axes, name)) return std::nullopt;
    return BindingSlot{name, slot.back() == '+' ? SlotPart::Positive : SlotPart::Negative};
}

// Each axis gives three slots: a button "Run" and an axis "Horizontal" make "Run", "Horizontal+",
// "Horizontal-" and "Horizontal".
std::vector<std::string> AllSlots(const InputBindings& set) {
    std::vector<std::string> out;
    for (const ButtonBinding& b : set.buttons) out.push_back(b.name);
    for (const AxisBinding& a : set.axes) {
        out.push_back(a.name + "+");
        out.push_back(a.name + "-");
        out.push_back(a.name);
    }
    return out;
}

// An empty result can mean an unknown slot as well as a side with nothing bound.
std::vector<BoundInput> SideInputs(const InputBindings& set, BindingSlot slot, InputFamily side) {
    // Read() only reads through the side's pointers.
    return SideOf(const_cast<InputBindings&>(set), slot, side).Read();
}

// Mirrors which lists SideOf hands out for each part, so the two must change together, or Write
// could meet an input it has no list for. Triggers pass as buttons and the remaining pad axes as
// sticks.
bool Fits(SlotPart part, const BoundInput& in) {
    switch (part) {
    case SlotPart::Button:
        return in.kind == BoundKind::Key || in.kind == BoundKind::MouseButton || in.kind == BoundKind::Wheel ||
               in.kind == BoundKind::PadButton || (in.kind == BoundKind::PadAxis && IsTrigger(in.code));
    case SlotPart::Positive:
    case SlotPart::Negative:
        return in.kind == BoundKind::Key || in.kind == BoundKind::PadButton;
    case SlotPart::Whole:
        return in.kind == BoundKind::MouseMotion || (in.kind == BoundKind::PadAxis && !IsTrigger(in.code));
    }
    return false;
}

// Every test comes before the first write, so a refusal leaves the set as it was. An input without
// a word is refused because the bindings file could not store it. With keys A and Left, assigning
// D leaves D and Left; assigning Left drops A, removes the old Left as a repeat and leaves Left
// alone.
bool Assign(InputBindings& set, BindingSlot slot, const BoundInput& input) {
    if (!Fits(slot.part, input) || InputWord(input).empty()) return false;
    const Side side = SideOf(set, slot, input.Family());
    if (!side.keys && !side.pad && !side.mouse && !side.sticks) return false;
    std::vector<BoundInput> inputs = side.Read();
    if (!inputs.empty()) inputs.erase(inputs.begin());
    // The same control turned round is the same control: a stick is bound one way only.
    std::erase_if(inputs, [&](const BoundInput& b) {
        return b.kind == input.kind && b.code == input.code &&
               (b.sign == input.sign || b.kind == BoundKind::PadAxis || b.kind == BoundKind::MouseMotion);
    });
    // A wheel holds one direction only; a second one would be dropped on the way back.
    if (input.kind == BoundKind::Wheel) std::erase_if(inputs, [](const BoundInput& b) { return b.kind == BoundKind::Wheel; });
    inputs.insert(inputs.begin(), input);
    side.Write(inputs);
    return true;
}

// A side is cleared when the defaults have no such slot, because SideInputs then returns an empty
// list; a slot missing from `set` itself is skipped.
void ResetSlot(InputBindings& set, const InputBindings& defaults, BindingSlot slot) {
    for (InputFamily f : {InputFamily::Keyboard, InputFamily::Gamepad}) {
        const Side to = SideOf(set, slot, f);
        if (!to.keys && !to.pad && !to.mouse && !to.sticks) continue;
        to.Write(SideInputs(defaults, slot, f));
    }
}

// Goes through the keycode, which follows the current layout. The label is therefore for display
// only; InputWord uses the scancode's name, which does not depend on the layout.
std::string KeyLabel(const BoundInput& in) {
    if (in.kind != BoundKind::Key) return {};
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(in.code)));
    return name ? name : "";
}

// An empty word is the sign that an input cannot be stored, and Assign relies on it. The minus
// prefix is used for mouse motion and sticks only.
std::string InputWord(const BoundInput& in) {
    const std::string turned = in.sign < 0 ? "-" : "";
    switch (in.kind) {
    case BoundKind::Key: {
        const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(in.code));
        // Only a name the file reads back as the same key can be kept.
        if (!name || !*name || SDL_GetScancodeFromName(name) != static_cast<SDL_Scancode>(in.code)) return {};
        return name;
    }
    // Buttons beyond these three have no word, so Assign turns them down.
    case BoundKind::MouseButton:
        return in.code == SDL_BUTTON_LEFT ? "left" : in.code == SDL_BUTTON_RIGHT ? "right"
             : in.code == SDL_BUTTON_MIDDLE ? "middle" : "";
    case BoundKind::Wheel: return in.sign < 0 ? "down" : "up";
    case BoundKind::MouseMotion: return turned + (in.code == 1 ? "y" : "x");
    case BoundKind::PadButton: {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(in.code));
        return name ? name : "";
    }
    case BoundKind::PadAxis: {
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(in.code));
        if (!name) return {};
        return IsTrigger(in.code) ? std::string(name) : turned + name;
    }
    case BoundKind::None: break;
    }
    return {};
}

// Compares the first input of this slot with every input of the others, so a clash with another
// slot's second key counts too. An unknown slot or an empty side has no conflict.
bool SlotConflicts(const InputBindings& set, std::string_view slot, InputFamily side) {
    const std::optional<BindingSlot> mine = FindSlot(set, slot);
    if (!mine) return false;
    const std::vector<BoundInput> shown = SideInputs(set, *mine, side);
    if (shown.empty()) return false;
    // A stick or a mouse direction is the same control either way round.
    auto same = [&](const BoundInput& b) {
        const BoundInput& s = shown.front();
        return b.kind == s.kind && b.code == s.code &&
               (b.sign == s.sign || b.kind == BoundKind::PadAxis || b.kind == BoundKind::MouseMotion);
    };
    const int where = ReadWhere(set, mine->name);
    for (const std::string& other : AllSlots(set)) {
        if (other == slot) continue;
        const std::optional<BindingSlot> o = FindSlot(set, other);
        if (!o || (o->name == mine->name && o->part == mine->part)) continue;
        // Slots never read at the same time may share a control.
        if (!(ReadWhere(set, o->name) & where)) continue;
        const std::vector<BoundInput> theirs = SideInputs(set, *o, side);
        if (std::any_of(theirs.begin(), theirs.end(), same)) return true;
    }
    return false;
}

}  // namespace nw
