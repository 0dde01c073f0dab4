// Input bindings: the shipped file is the built-in set, every kind of mistake in a file is named
// by its entry, and names a file leaves out come from the built-in set.
#include "engine/input/input_bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nw::test {
namespace {

const std::string kShipped = std::string(NW_GAME_DIR) + "/input/bindings.json";

// Holds the JSON file and the set compiled into DefaultBindings together: a binding changed in one
// of them has to be changed in the other too.
TEST(ShippedBindings, FileLoadsAndEqualsTheBuiltInSet) {
    InputBindings file;
    std::vector<std::string> problems;
    ASSERT_TRUE(ParseBindingsFile(kShipped, file, problems)) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(file, DefaultBindings());
}

TEST(ShippedBindings, BuiltInSetNamesEveryAxisAndButtonTheGameReads) {
    InputBindings b = DefaultBindings();
    std::vector<std::string> axes, buttons;
    for (const auto& a : b.axes) axes.push_back(a.name);
    for (const auto& x : b.buttons) buttons.push_back(x.name);
    // Vectors compare by position, so the order is pinned as well as the names; adding or moving
    // an entry in DefaultBindings means changing these lists.
    EXPECT_EQ(axes, (std::vector<std::string>{"Horizontal", "Vertical", "Mouse X", "Mouse Y"}));
    EXPECT_EQ(buttons, (std::vector<std::string>{"Run", "Action", "FlashLight", "ZoomPlus", "ZoomLess", "Submit", "Cancel", "Pause"}));
    // The interface navigates with names the set has.
    EXPECT_EQ(b.navigation, NavigationNames{});
}

// A text holds exactly one mistake, because the test below expects exactly one problem line.
struct BrokenCase {
    const char* text;
    const char* problem;  // the line must hold this
};

class BrokenBindings : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenBindings, AreRefusedWithTheEntryNamed) {
    InputBindings out;
    out.mousePixelScale = 7;  // untouched on failure
    std::vector<std::string> problems;
    // A refused text must leave the caller's set alone; the 7 would be lost if the parser reset or
    // partly filled it.
    EXPECT_FALSE(ParseBindingsText(GetParam().text, out, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
    EXPECT_EQ(out.mousePixelScale, 7);
}

// The expected line gives the path to the entry, with list positions counted from zero: in the
// first key list "D" is known, so the complaint is about positive[1]. Broken syntax has no entry
// to name and gives a line number instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBindings,
    ::testing::Values(
        BrokenCase{R"({"axes": {)", "not valid JSON at line 1"},
        BrokenCase{R"([1, 2])", "one JSON object"},
        BrokenCase{R"({"axes": {"Horizontal": {"positive": ["D", "Rigth"]}}})",
                   "axes.Horizontal.positive[1]: unknown key \"Rigth\""},
        BrokenCase{R"({"axes": {"Vertical": {"sticks": ["-leftz"]}}})", "axes.Vertical.sticks[0]: unknown gamepad axis"},
        BrokenCase{R"({"axes": {"Mouse X": {"mouse": ["z"]}}})", "axes.Mouse X.mouse[0]"},
        BrokenCase{R"({"axes": {"Mouse X": {"mouse": "x"}}})", "axes.Mouse X.mouse: must be a list"},
        BrokenCase{R"({"buttons": {"Run": {"pad": ["shoulder"]}}})", "buttons.Run.pad[0]: unknown gamepad button"},
        BrokenCase{R"({"buttons": {"ZoomPlus": {"wheel": "left"}}})", "buttons.ZoomPlus.wheel"},
        BrokenCase{R"({"buttons": {"Action": {"key": ["E"]}}})", "buttons.Action.key: unknown entry"},
        BrokenCase{R"({"buttons": {"Action": {"mouse": ["side"]}}})", "buttons.Action.mouse[0]: unknown mouse button"},
        BrokenCase{R"({"stickDeadZone": 1})", "stickDeadZone: must lie in 0..1"},
        BrokenCase{R"({"mousePixelScale": "fast"})", "mousePixelScale: must be a number"},
        BrokenCase{R"({"navigation": {"up": "Vertical"}})", "navigation.up: unknown entry"},
        BrokenCase{R"({"navigation": {"submit": 3}})", "navigation.submit: must name"}));

// Parsing accepts a text that names a single button; filling the gaps is a separate step,
// AddMissingBindings, which notes what it had to supply.
TEST(PartialBindings, TakeWhatTheyLeaveOutFromTheBuiltInSet) {
    InputBindings out;
    std::vector<std::string> problems;
    ASSERT_TRUE(ParseBindingsText(R"({"buttons": {"Action": {"keys": ["Space"]}}})", out, problems));
    std::vector<std::string> notes;
    AddMissingBindings(out, DefaultBindings(), notes);
    EXPECT_EQ(out.axes.size(), 4u);
    EXPECT_EQ(out.buttons.size(), 8u);
    // Four axes and eight buttons make twelve names; the text gave one, so 12 - 1 = 11 are noted.
    EXPECT_EQ(notes.size(), 11u);  // every name but Action
    ASSERT_FALSE(out.buttons.empty());
    // The text's own entry stays at the front, and its keys replace the built-in ones instead of
    // joining them: only Space remains.
    EXPECT_EQ(out.buttons[0].name, "Action");
    EXPECT_EQ(out.buttons[0].keys, std::vector<SDL_Scancode>{SDL_SCANCODE_SPACE});
}

}  // namespace
}  // namespace nw::test
