// Rebinding one slot of a set: the shown input of the pressed side is replaced and the others
// stay, controls a slot cannot hold are refused, conflicts are those read at the same time, and
// the wait for a press ends with a binding or with Escape / the pad's Back.
#include "engine/input/binding_slots.h"

#include <SDL_mouse.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/live_bindings.h"

namespace nw::test {
namespace {

BoundInput Key(SDL_Scancode k) { return {BoundKind::Key, static_cast<int>(k), 1}; }
BoundInput Pad(SDL_GameControllerButton b) { return {BoundKind::PadButton, static_cast<int>(b), 1}; }
BoundInput Axis(SDL_GameControllerAxis a, float sign) { return {BoundKind::PadAxis, static_cast<int>(a), sign}; }
BoundInput Mouse(int button) { return {BoundKind::MouseButton, button, 1}; }
BoundInput Motion(int alongY, float sign) { return {BoundKind::MouseMotion, alongY, sign}; }
BoundInput Wheel(float sign) { return {BoundKind::Wheel, 0, sign}; }

std::vector<std::string> Words(const InputBindings& set, std::string_view slot, InputFamily side) {
    std::vector<std::string> out;
    for (const BoundInput& in : SideInputs(set, *FindSlot(set, slot), side)) out.push_back(InputWord(in));
    return out;
}

struct AssignCase {
    const char* slot;
    BoundInput input;
    bool taken;
    std::vector<std::string> side;  // the pressed side's words afterwards
};

TEST(BindingSlots, ARebindReplacesTheShownInputOfItsSideOnly) {
    const AssignCase cases[] = {
        {"Action", Key(SDL_SCANCODE_K), true, {"K"}},
        // The arrow key beside D stays, so the menus still move with it.
        {"Horizontal+", Key(SDL_SCANCODE_L), true, {"L", "Right"}},
        // A second input chosen as the first is not there twice.
        {"Horizontal+", Key(SDL_SCANCODE_RIGHT), true, {"Right"}},
        {"Submit", Key(SDL_SCANCODE_KP_ENTER), true, {"Keypad Enter"}},
        {"Run", Mouse(SDL_BUTTON_RIGHT), true, {"right"}},
        {"ZoomPlus", Key(SDL_SCANCODE_Z), true, {"Z"}},
        {"ZoomPlus", Wheel(-1), true, {"down"}},
        {"ZoomLess", Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), true, {"rightshoulder"}},
        {"ZoomLess", Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1), true, {"righttrigger"}},
        {"Vertical-", Pad(SDL_CONTROLLER_BUTTON_B), true, {"b"}},
        {"Mouse X", Axis(SDL_CONTROLLER_AXIS_LEFTX, -1), true, {"-leftx"}},
        {"Mouse Y", Motion(0, 1), true, {"x"}},
        // What a slot cannot hold leaves it as it was.
        {"Run", Axis(SDL_CONTROLLER_AXIS_LEFTX, 1), false, {"leftshoulder"}},
        {"Horizontal+", Motion(0, 1), false, {"D", "Right"}},
        {"Mouse X", Key(SDL_SCANCODE_K), false, {"x"}},
        {"Mouse X", Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1), false, {"rightx"}},
        {"Action", Mouse(SDL_BUTTON_X1), false, {"E"}},  // the file has no word for it
    };
    for (const AssignCase& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " <- " + InputWord(c.input));
        InputBindings set = DefaultBindings();
        const BindingSlot slot = *FindSlot(set, c.slot);
        const InputFamily pressed = c.input.Family();
        const InputFamily other = pressed == InputFamily::Keyboard ? InputFamily::Gamepad : InputFamily::Keyboard;
        const auto untouched = Words(set, c.slot, other);
        EXPECT_EQ(Assign(set, slot, c.input), c.taken);
        EXPECT_EQ(Words(set, c.slot, pressed), c.side);
        EXPECT_EQ(Words(set, c.slot, other), untouched);
    }
}

TEST(BindingSlots, NamesOutsideTheSetAreNoSlot) {
    const InputBindings set = DefaultBindings();
    for (const char* name : {"Jump", "Run+", "Horizontal*", "", "+"}) EXPECT_FALSE(FindSlot(set, name)) << name;
}

TEST(BindingSlots, TheShippedSetHasNoConflict) {
    const InputBindings set = DefaultBindings();
    for (const std::string& slot : AllSlots(set)) {
        EXPECT_FALSE(SlotConflicts(set, slot, InputFamily::Keyboard)) << slot;
        EXPECT_FALSE(SlotConflicts(set, slot, InputFamily::Gamepad)) << slot;
    }
}

struct ConflictCase {
    const char* slot;
    BoundInput input;
    std::vector<std::string> conflicting;  // every slot marked on the input's side, in AllSlots order
};

TEST(BindingSlots, AConflictMarksEverySlotReadAtTheSameTimeWithThatInput) {
    const ConflictCase cases[] = {
        {"Action", Key(SDL_SCANCODE_F), {"Action", "FlashLight"}},
        {"Action", Pad(SDL_CONTROLLER_BUTTON_Y), {"Action", "FlashLight"}},
        // Submit is read in menus and Action in play: no conflict.
        {"Submit", Key(SDL_SCANCODE_E), {}},
        {"Submit", Key(SDL_SCANCODE_ESCAPE), {"Submit", "Cancel"}},
        // The navigation's axes are read in menus too.
        {"Horizontal+", Key(SDL_SCANCODE_RETURN), {"Submit", "Horizontal+"}},
        {"Vertical+", Key(SDL_SCANCODE_S), {"Vertical+", "Vertical-"}},
        // A stick either way round is the same stick.
        {"Mouse X", Axis(SDL_CONTROLLER_AXIS_LEFTX, -1), {"Horizontal", "Mouse X"}},
    };
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " <- " + InputWord(c.input));
        InputBindings set = DefaultBindings();
        ASSERT_TRUE(Assign(set, *FindSlot(set, c.slot), c.input));
        std::vector<std::string> marked;
        for (const std::string& s : AllSlots(set)) {
            if (SlotConflicts(set, s, c.input.Family())) marked.push_back(s);
        }
        EXPECT_EQ(marked, c.conflicting);
    }
}

// ---- the wait for a press ----

class Rebinding : public ::testing::Test {
protected:
    LiveBindings live;
    const InputBindings defaults = DefaultBindings();
};

TEST_F(Rebinding, APressBindsEndsTheWaitAndCountsAChange) {
    ASSERT_TRUE(live.Listen("FlashLight"));
    const unsigned before = live.Version();
    EXPECT_TRUE(live.Offer(Key(SDL_SCANCODE_G)));
    EXPECT_EQ(live.Listening(), "");
    EXPECT_GT(live.Version(), before);
    EXPECT_EQ(live.Name("FlashLight", InputFamily::Keyboard).word, "G");
    EXPECT_EQ(live.Name("FlashLight", InputFamily::Gamepad).word, "y");
    // Nothing waits: the next press is the game's.
    EXPECT_FALSE(live.Offer(Key(SDL_SCANCODE_H)));
    EXPECT_EQ(live.Name("FlashLight", InputFamily::Keyboard).word, "G");
}

TEST_F(Rebinding, EscapeAndThePadsBackEndTheWaitWithNothingChanged) {
    for (BoundInput cancel : {Key(SDL_SCANCODE_ESCAPE), Pad(SDL_CONTROLLER_BUTTON_BACK)}) {
        ASSERT_TRUE(live.Listen("Cancel"));
        EXPECT_TRUE(live.Offer(cancel));
        EXPECT_EQ(live.Listening(), "");
        EXPECT_EQ(live.Get(), defaults);
    }
}

TEST_F(Rebinding, AControlTheSlotCannotHoldIsSwallowedAndTheWaitGoesOn) {
    ASSERT_TRUE(live.Listen("Run"));
    EXPECT_TRUE(live.Offer(Axis(SDL_CONTROLLER_AXIS_LEFTY, 1)));
    EXPECT_EQ(live.Listening(), "Run");
    // A mouse move still moves the pointer.
    EXPECT_FALSE(live.Offer(Motion(1, -1)));
    EXPECT_EQ(live.Listening(), "Run");
    EXPECT_EQ(live.Get(), defaults);
}

TEST_F(Rebinding, AResetOfARowOrOfAllBringsTheShippedInputsBack) {
    for (auto [slot, in] : {std::pair{"Action", Key(SDL_SCANCODE_K)}, std::pair{"Action", Pad(SDL_CONTROLLER_BUTTON_X)},
                            std::pair{"Run", Key(SDL_SCANCODE_Q)}}) {
        ASSERT_TRUE(live.Listen(slot));
        ASSERT_TRUE(live.Offer(in));
    }
    live.Reset("Action");
    EXPECT_EQ(live.Name("Action", InputFamily::Keyboard).word, "E");
    EXPECT_EQ(live.Name("Action", InputFamily::Gamepad).word, "a");
    EXPECT_EQ(live.Name("Run", InputFamily::Keyboard).word, "Q");
    live.ResetAll();
    EXPECT_EQ(live.Get(), defaults);
}

TEST_F(Rebinding, ANameTheSetDoesNotHaveStartsNoWait) {
    EXPECT_FALSE(live.Listen("Jump"));
    EXPECT_EQ(live.Listening(), "");
    EXPECT_FALSE(live.Offer(Key(SDL_SCANCODE_J)));
}

}  // namespace
}  // namespace nw::test
