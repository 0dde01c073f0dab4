// What devices and scripts request between frames becomes the frame's input at its input step:
// button edges for exactly one frame, held axes, touch phases and the gamepad list.
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nw {
namespace {

// Queues input on an InputState, steps it with BeginFrame, and compares what the getters report
// around that step. Button, axis, mouse and touch requests are also read back before the step,
// where the previous frame's values must still stand. Google Test builds a new fixture object for
// each test, and the plain tests create their own InputState, so no held button or resting finger
// carries over. The order within a test matters: a request belongs to the first BeginFrame after
// it, and one more step without requests shows what persists and what lasts a single frame.
class InputButtons : public ::testing::Test {
protected:
    InputState input;
    struct Seen {
        bool held, down, up;
        // Comparing all three flags at once makes a stray extra edge fail just as a missing one
        // does.
        bool operator==(const Seen&) const = default;
    };
    // Every call uses up a frame: it steps first and samples afterwards. A request has to be made
    // before the call that should show it, and two calls in a row describe two different frames.
    Seen Frame() {
        input.BeginFrame();
        return {input.Button("Fire"), input.ButtonDown("Fire"), input.ButtonUp("Fire")};
    }
};

TEST_F(InputButtons, PressShowsItsEdgeOnTheNextFrameOnly) {
    input.SetButton("Fire", true);
    // Nothing changes until the frame's input step.
    EXPECT_FALSE(input.Button("Fire"));
    EXPECT_FALSE(input.ButtonDown("Fire"));
    EXPECT_EQ(Frame(), (Seen{true, true, false}));
    // No request came in between, so the step itself has to clear the down edge while leaving the
    // button held.
    EXPECT_EQ(Frame(), (Seen{true, false, false}));
    EXPECT_EQ(Frame(), (Seen{true, false, false}));
    // Pressing a held button again is no new edge.
    input.SetButton("Fire", true);
    EXPECT_EQ(Frame(), (Seen{true, false, false}));
}

TEST_F(InputButtons, ReleaseShowsItsEdgeOnTheNextFrameOnly) {
    input.SetButton("Fire", true);
    Frame();
    input.SetButton("Fire", false);
    EXPECT_TRUE(input.Button("Fire")) << "still held until the next input step";
    EXPECT_EQ(Frame(), (Seen{false, false, true}));
    EXPECT_EQ(Frame(), (Seen{false, false, false}));
    // A second press after the release is a new edge.
    input.SetButton("Fire", true);
    EXPECT_EQ(Frame(), (Seen{true, true, false}));
}

TEST_F(InputButtons, UnknownButtonsReadAsUp) {
    input.BeginFrame();
    EXPECT_FALSE(input.Button("Jump"));
    EXPECT_FALSE(input.ButtonDown("Jump"));
    EXPECT_FALSE(input.ButtonUp("Jump"));
    input.SetButton("Jump", false);  // releasing a button never pressed is no edge
    // Frame() steps the input but samples "Fire", which a request for "Jump" must leave alone.
    // "Jump" itself is read on the next line, still within the same frame.
    EXPECT_EQ(Frame(), (Seen{false, false, false}));
    EXPECT_FALSE(input.ButtonUp("Jump"));
}

TEST(InputAxes, AxesAndMouseChangeAtTheInputStepAndStayHeld) {
    InputState input;
    input.SetAxis("Mouse X", 0.5f);
    input.SetMouse({10, 20});
    EXPECT_EQ(input.Axis("Mouse X"), 0.0f);
    EXPECT_EQ(input.Mouse(), (Vec2{0, 0}));
    input.BeginFrame();
    EXPECT_EQ(input.Axis("Mouse X"), 0.5f);
    EXPECT_EQ(input.Mouse(), (Vec2{10, 20}));
    input.BeginFrame();
    EXPECT_EQ(input.Axis("Mouse X"), 0.5f) << "an axis stays where it was put";
    input.SetAxis("Mouse X", -1);
    EXPECT_EQ(input.Axis("Mouse X"), 0.5f);
    input.BeginFrame();
    EXPECT_EQ(input.Axis("Mouse X"), -1.0f);
    EXPECT_EQ(input.Axis("Vertical"), 0.0f) << "an axis nothing drives reads 0";
}

class InputTouches : public ::testing::Test {
protected:
    InputState input;
    // Searches by finger id, so the tests need not rely on the order of the list. The result is
    // null when the finger is not listed, which is why callers check the pointer or the list's
    // size before using it. They also look the finger up again after each step instead of keeping
    // the pointer.
    const Touch* Finger(int id) const {
        for (const Touch& t : input.Touches()) {
            if (t.fingerId == id) return &t;
        }
        return nullptr;
    }
};

TEST_F(InputTouches, DownMoveUpRunThroughThePhases) {
    input.TouchEvent(3, TouchPhase::Began, {100, 50});
    EXPECT_TRUE(input.Touches().empty()) << "a touch shows at the next input step";
    input.BeginFrame();
    ASSERT_NE(Finger(3), nullptr);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(3)->position, (Vec2{100, 50}));
    // A new touch has no earlier position to measure from, so its first delta is zero.
    EXPECT_EQ(Finger(3)->deltaPosition, (Vec2{0, 0}));

    input.BeginFrame();  // no event: the finger rests
    ASSERT_NE(Finger(3), nullptr);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);

    // Two events before one step: the delta runs from the last frame's position, (100, 50), to the
    // final one, (130, 45), giving (30, -5). Taking only the second move would give (20, 5).
    input.TouchEvent(3, TouchPhase::Moved, {110, 40});
    input.TouchEvent(3, TouchPhase::Moved, {130, 45});
    input.BeginFrame();
    ASSERT_NE(Finger(3), nullptr);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(3)->position, (Vec2{130, 45}));
    EXPECT_EQ(Finger(3)->deltaPosition, (Vec2{30, -5})) << "both moves of the frame add up";

    input.BeginFrame();
    ASSERT_NE(Finger(3), nullptr);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Finger(3)->deltaPosition, (Vec2{0, 0})) << "the delta is per frame";

    input.TouchEvent(3, TouchPhase::Ended, {131, 45});
    input.BeginFrame();
    // The finger must stay listed for the frame in which it ends, so that its last movement, from
    // x = 130 to 131, can still be read.
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(3)->deltaPosition, (Vec2{1, 0}));

    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty()) << "an ended touch leaves the list the frame after";
}

TEST_F(InputTouches, FingersAreTrackedApart) {
    input.TouchEvent(0, TouchPhase::Began, {0, 0});
    input.TouchEvent(1, TouchPhase::Began, {500, 500});
    input.BeginFrame();
    // The events arrive in the opposite order to the presses, so they must be matched by finger id
    // and not by position in the list.
    input.TouchEvent(1, TouchPhase::Moved, {510, 490});
    input.TouchEvent(0, TouchPhase::Canceled, {0, 0});
    input.BeginFrame();
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(1)->deltaPosition, (Vec2{10, -10}));
    input.BeginFrame();
    // Finger 0's canceled touch leaves after one frame, as an ended one does, and its removal must
    // not take finger 1 along. With the size asserted to be 1, index 0 is valid below.
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].fingerId, 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(InputTouches, ATapWithinOneFrameStillEnds) {
    // Both events fall before a single step, and the later phase must win. If Began hid the end,
    // the finger would go on to rest in the list with no further event to remove it.
    input.TouchEvent(2, TouchPhase::Began, {5, 5});
    input.TouchEvent(2, TouchPhase::Ended, {5, 5});
    input.BeginFrame();
    ASSERT_NE(Finger(2), nullptr);
    EXPECT_EQ(Finger(2)->phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(InputTouches, AnEndForAFingerThatIsNotDownLeavesNoTouchBehind) {
    // A release whose press was never seen (or a second release) must not start a touch that
    // then rests on the screen for ever.
    input.TouchEvent(7, TouchPhase::Ended, {1, 1});
    input.TouchEvent(8, TouchPhase::Canceled, {1, 1});
    input.BeginFrame();
    // The list is checked only after a second step, so the test does not settle whether such an
    // event may show for one frame, only that nothing remains afterwards.
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST(InputGamepads, ConnectAndDisconnectByName) {
    InputState input;
    EXPECT_TRUE(input.Gamepads().empty());
    input.ConnectGamepad("Pad A");
    input.ConnectGamepad("Pad B");
    input.BeginFrame();
    // Comparing vectors checks the order as well: pads are listed in the order they were
    // connected.
    EXPECT_EQ(input.Gamepads(), (std::vector<std::string>{"Pad A", "Pad B"}));
    input.DisconnectGamepad("Pad A");
    input.DisconnectGamepad("Pad C");  // not connected: nothing happens
    input.BeginFrame();
    EXPECT_EQ(input.Gamepads(), (std::vector<std::string>{"Pad B"}));
    input.DisconnectGamepad("Pad B");
    input.BeginFrame();
    EXPECT_TRUE(input.Gamepads().empty());
}

}  // namespace
}  // namespace nw
