// InputModule: keys, mouse, wheel, touches and the window's own events through SDL's queue into
// the engine's input state, the mouse held for looking while playing, a broken bindings file,
// and the keyboard's place in the gamepad list.
#include "engine/input/input_module.h"

#include <fstream>
#include <vector>

#include "input_fixture.h"

namespace nw::test {
namespace {

// ---- keys ----

struct KeysCase {
    // Pressed together before a single frame, so the order in the list must not matter to the
    // result.
    std::vector<SDL_Scancode> held;
    float horizontal;
    float vertical;
};

class KeyboardAxes : public InputTest, public ::testing::WithParamInterface<KeysCase> {};

// The axes are compared exactly, without a tolerance: a key gives the full -1 or 1 in its first
// frame, with no ramp up and none back down after release.
TEST_P(KeyboardAxes, AreDigitalAndOppositeKeysCancel) {
    for (SDL_Scancode k : GetParam().held) Key(k, true);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), GetParam().horizontal);
    EXPECT_EQ(Input::GetAxis("Vertical"), GetParam().vertical);
    // Letting go brings both back to rest.
    for (SDL_Scancode k : GetParam().held) Key(k, false);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

// Letters and arrows feed the same axes. A with Right cancels to 0 just as A with D does, and W
// with Up stays at 1 instead of adding up to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardAxes,
    ::testing::Values(KeysCase{{SDL_SCANCODE_D}, 1, 0}, KeysCase{{SDL_SCANCODE_LEFT}, -1, 0},
                      KeysCase{{SDL_SCANCODE_W}, 0, 1}, KeysCase{{SDL_SCANCODE_DOWN}, 0, -1},
                      KeysCase{{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
                      KeysCase{{SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_RIGHT}, 1, 0},
                      KeysCase{{SDL_SCANCODE_A, SDL_SCANCODE_RIGHT}, 0, 0},
                      KeysCase{{SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_A}, -1, 1}));

using KeyboardButtons = InputTest;

// The edges are per frame: down shows in the frame that takes the press, up in the frame that
// takes the release, and neither is repeated while the state stays the same.
TEST_F(KeyboardButtons, ShowOneDownEdgeWhileHeldAndOneUpEdge) {
    Key(SDL_SCANCODE_E, true);
    Frames(1);
    EXPECT_TRUE(Input::GetButton("Action"));
    EXPECT_TRUE(Input::GetButtonDown("Action"));
    Key(SDL_SCANCODE_E, true, KMOD_NONE, /*repeat=*/true);  // the key's auto-repeat is no new press
    Frames(1);
    EXPECT_TRUE(Input::GetButton("Action"));
    EXPECT_FALSE(Input::GetButtonDown("Action"));
    Key(SDL_SCANCODE_E, false);
    Frames(1);
    EXPECT_FALSE(Input::GetButton("Action"));
    EXPECT_TRUE(Input::GetButtonUp("Action"));
}

// Both events are already queued when the frame runs. Applying them at once would end with the key
// up and the press unseen, so the release is held back to the next frame.
TEST_F(KeyboardButtons, ATapBetweenTwoFramesIsHeldForOneFrame) {
    Key(SDL_SCANCODE_F, true);
    Key(SDL_SCANCODE_F, false);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("FlashLight"));
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp("FlashLight"));
    EXPECT_FALSE(Input::GetButton("FlashLight"));
}

// No key-up is pushed here, so Run can only be let go by the focus event itself; otherwise the
// player would keep running after switching windows.
TEST_F(KeyboardButtons, LosingTheFocusLetsGoOfHeldKeys) {
    Key(SDL_SCANCODE_LSHIFT, true);
    Frames(1);
    ASSERT_TRUE(Input::GetButton("Run"));
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // the key-up happens in another window
    Frames(1);
    EXPECT_FALSE(Input::GetButton("Run"));
}

// ---- mouse look ----

class MouseLook : public InputTest, public ::testing::WithParamInterface<double> {};

// The mouse's share is a rate: times the frame step it gives the same turn per pixel at any rate.
TEST_P(MouseLook, ReportsPixelsTimesTheScaleWhateverTheFrameStep) {
    engine->SetFrameStep(GetParam());
    // The mouse is taken during a frame, so one has to pass before the moves below can count as
    // looking.
    Frames(1);
    ASSERT_TRUE(module->MouseCaptured());
    // Moves within one frame add up: 10 + 20 = 30 pixels across and 5 + 15 = 20 down.
    MouseMove(10, 5);
    MouseMove(20, 15);
    Frames(1);
    const float scale = module->Bindings().mousePixelScale;
    // The axis is scaled against a step of 1/60 s. With a step of 1/20 this factor is 3, so the
    // axis must read 10 * scale for the product to come to 30 * scale; with 1/60 the factor is 1
    // and the axis reads 30 * scale directly.
    const float perStep = static_cast<float>(60 * GetParam());
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X") * perStep, 30 * scale);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y") * perStep, -20 * scale);  // down the screen looks down
    // With no new motion the axis falls to zero; a kept value would go on turning the view.
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, MouseLook, ::testing::Values(1.0 / 144, 1.0 / 60, 1.0 / 20));

using MouseCapture = InputTest;

// One run through the reasons to let go, in an order that matters: each block ends with the mouse
// held again, so the next release can only come from its own cause.
TEST_F(MouseCapture, HoldsWhilePlayingAndLetsGoForPauseEscapeFocusAndMenus) {
    Frames(1);
    EXPECT_TRUE(module->MouseCaptured());

    // A time scale of zero is how the pause looks to the device layer; capture comes back by
    // itself once time runs again.
    engine->GetClock().timeScale = 0;
    Frames(1);
    EXPECT_FALSE(module->MouseCaptured());
    MouseMove(50, 0);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);  // a free cursor does not turn the view
    engine->GetClock().timeScale = 1;
    Frames(1);
    EXPECT_TRUE(module->MouseCaptured());

    Key(SDL_SCANCODE_ESCAPE, true);
    Frames(1);
    EXPECT_FALSE(module->MouseCaptured());
    Key(SDL_SCANCODE_ESCAPE, false);
    // Two frames without Escape held show that its release is remembered and does not end with the
    // key.
    Frames(2);
    EXPECT_FALSE(module->MouseCaptured());  // until the player clicks
    Click();
    Frames(1);
    EXPECT_TRUE(module->MouseCaptured());

    // Unlike Escape, a lost focus needs no click afterwards: getting the focus back is enough.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    EXPECT_FALSE(module->MouseCaptured());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    EXPECT_TRUE(module->MouseCaptured());

    // This scene has no player with a MouseLook, so nothing asks for the mouse although time runs
    // and the window has the focus.
    LoadScene(R"({"objects": [{"name": "Menu"}]})");
    Frames(1);
    EXPECT_FALSE(module->MouseCaptured());
}

TEST_F(MouseCapture, MousePositionCountsFromTheBottomLeft) {
    // SDL counts rows from the top, the game from the bottom: row 0 becomes 600 - 1 - 0 = 599, and
    // row 599 becomes 0.
    MouseMove(0, 0, 10, 0);
    Frames(1);
    EXPECT_EQ(Input::MousePosition(), (Vec2{10, kHeight - 1}));
    MouseMove(0, 0, 799, 599);
    Frames(1);
    EXPECT_EQ(Input::MousePosition(), (Vec2{799, 0}));
}

// ---- wheel ----

using MouseWheel = InputTest;

// A button can show a second down edge only after it has been up, so queued notches are played out
// over several frames.
TEST_F(MouseWheel, EachNotchIsOnePressOfTheZoomButtons) {
    Wheel(2);  // two notches in one frame: two presses, one after the other
    std::vector<int> plusDown;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        if (Input::GetButtonDown("ZoomPlus")) plusDown.push_back(i);
        EXPECT_FALSE(Input::GetButton("ZoomLess"));
    }
    // The first notch presses in frame 0, frame 1 lets go, and the second presses in frame 2.
    // Frames 3 and 4 show that no third press follows.
    EXPECT_EQ(plusDown, (std::vector<int>{0, 2}));
    Wheel(-1);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("ZoomLess"));
    EXPECT_FALSE(Input::GetButton("ZoomPlus"));
}

// SDL marks a reversed wheel with a flag and leaves the sign to the reader, so +1 with the flag
// set has to act as -1.
TEST_F(MouseWheel, AFlippedWheelIsTurnedRound) {
    Wheel(1, /*flipped=*/true);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("ZoomLess"));
    EXPECT_FALSE(Input::GetButton("ZoomPlus"));
}

// ---- what the interface reads ----

using InterfaceInput = InputTest;

TEST_F(InterfaceInput, MouseButtonsAndTheWheelReachTheInputStateAndAFingersImitationDoesNot) {
    const InputState& in = engine->GetInput();
    Click(true);
    Wheel(2);
    Frames(1);
    EXPECT_TRUE(in.MouseButton(0));
    EXPECT_FALSE(in.MouseButton(1));
    // The scroll amount carries both notches in the same frame, while the zoom buttons spread them
    // over separate presses.
    EXPECT_EQ(in.ScrollDelta(), (Vec2{0, 2}));
    Frames(1);
    EXPECT_TRUE(in.MouseButton(0));             // held until let go
    EXPECT_EQ(in.ScrollDelta(), (Vec2{0, 0}));  // notches count once
    Click(false);
    Wheel(1, /*flipped=*/true);
    Frames(1);
    EXPECT_FALSE(in.MouseButton(0));
    EXPECT_EQ(in.ScrollDelta(), (Vec2{0, -1}));
    // Built by hand because Click does not set `which`, the field that marks a mouse event SDL
    // made from a finger. Touches arrive as finger events already, so counting this one too would
    // report the same contact twice.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = windowId;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    Push(e);
    Frames(1);
    EXPECT_FALSE(in.MouseButton(0));
}

TEST_F(InterfaceInput, EnterAndEscapeAreSubmitAndCancelByTheNamesTheBindingsGive) {
    const InputState& in = engine->GetInput();
    EXPECT_EQ(in.Navigation(), NavigationNames{});
    Key(SDL_SCANCODE_RETURN, true);
    Frames(1);
    // The button is looked up through Navigation() instead of being spelled out, so the check
    // follows the names the bindings give.
    EXPECT_TRUE(in.ButtonDown(in.Navigation().submit));
    Key(SDL_SCANCODE_RETURN, false);
    Key(SDL_SCANCODE_ESCAPE, true);
    Frames(1);
    EXPECT_TRUE(in.ButtonDown(in.Navigation().cancel));
    // Return's release was queued ahead of the Escape press, and one frame handled both.
    EXPECT_FALSE(in.Button(in.Navigation().submit));
}

// ---- touches ----

using Touches = InputTest;

// A finger's id from SDL can be any number, so the game sees small slot numbers instead, the
// lowest free one first.
TEST_F(Touches, AreScreenPixelsFromTheBottomLeftNumberedFromZero) {
    Finger(SDL_FINGERDOWN, 987654, 0.25f, 0.25f);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // From window fractions to pixels with y turned over: 0.25 * 800 = 200 and (1 - 0.25) * 600 =
    // 450.
    EXPECT_EQ(t.position, (Vec2{200, 450}));
    Finger(SDL_FINGERDOWN, 55, 0.5f, 1.0f);
    Finger(SDL_FINGERMOTION, 987654, 0.5f, 0.5f);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    // The finger went from (200, 450) to (400, 300), which gives (200, -150): down the screen is
    // negative.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{200, -150}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{400, 0}));
    // The first finger lifts; the next to land takes its number again.
    Finger(SDL_FINGERUP, 987654, 0.5f, 0.5f);
    Frames(1);
    // A lifted finger stays in the list for one frame with the phase Ended, so the game can see it
    // go.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    // List position and finger number are different things: the finger still down has moved up to
    // position 0 with number 1, and the new one comes last but takes the freed number 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

// ---- the keyboard in the gamepad list ----

using KeyboardStandIn = InputTest;

// The last device used decides whether the keyboard is listed as a gamepad, and an empty list
// stands for playing by touch.
TEST_F(KeyboardStandIn, LeavesAtATouchAndReturnsAtAKeyOrTheMouse) {
    Frames(1);
    EXPECT_TRUE(Listed(InputModule::kKeyboardName));

    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Frames(1);
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    // The mouse that SDL imitates from a finger is still the finger.
    MouseMove(3, 3, 400, 300, SDL_TOUCH_MOUSEID);
    Frames(1);
    EXPECT_TRUE(Input::GetJoystickNames().empty());

    Key(SDL_SCANCODE_W, true);
    Frames(1);
    EXPECT_TRUE(Listed(InputModule::kKeyboardName));
    EXPECT_EQ(Input::GetJoystickNames().size(), 1u);

    // Another finger id, since finger 1 was never lifted; the switch back needs a fresh landing.
    Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f);
    Frames(1);
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    MouseMove(1, 0);
    Frames(1);
    EXPECT_TRUE(Listed(InputModule::kKeyboardName));
}

// Keys take the same path as a pad's stick: with nothing but a keyboard, W walks the player.
TEST_F(KeyboardStandIn, DrivesThePlayersGamepadPath) {
    // Replaces the fixture's scene with one that can be walked in. The ground's top lies at -0.5 +
    // 0.5 = 0, and a controller of height 2 centred at 1.08 starts 0.08 above it.
    LoadScene(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
        {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 1.08, 0],
         "components": [
            {"type": "CharacterController", "height": 2, "radius": 0.5},
            {"type": "Animator"},
            {"type": "PlayerController", "Anim": "Player", "WalkableZone": ["Default"],
             "GroundCheck": "Player/Feet", "Controller": "Player",
             "JumpSound": "Player/Jump", "LandSound": "Player/Land"}],
         "children": [{"name": "Feet", "position": [0, -1, 0]}, {"name": "Jump"}, {"name": "Land"}]}]})");
    // Lets the player settle on the ground before the start is measured, so the drop does not mix
    // with the walk.
    Frames(10);
    const Vec3 start = Object("Player")->GetTransform().Position();
    Key(SDL_SCANCODE_W, true);
    Frames(60);
    const Vec3 moved = Object("Player")->GetTransform().Position() - start;
    EXPECT_GT(moved.z, 2.0f);  // about 3 m at walking speed
    EXPECT_NEAR(moved.x, 0, 0.01f);
}

// ---- quitting and the window ----

using WindowAndQuit = InputTest;

TEST_F(WindowAndQuit, SdlQuitEndsTheGame) {
    Frames(1);
    EXPECT_FALSE(engine->QuitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    Frames(1);
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(WindowAndQuit, AltEnterTogglesFullScreenAndPlainEnterDoesNot) {
    Key(SDL_SCANCODE_RETURN, true);
    Key(SDL_SCANCODE_RETURN, false);
    Frames(1);
    EXPECT_EQ(windowEvents.fullscreenToggles, 0);
    // Return was released above, so this is a new press; only the modifier differs from the one
    // that toggled nothing.
    Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    Frames(1);
    EXPECT_EQ(windowEvents.fullscreenToggles, 1);
    Key(SDL_SCANCODE_RETURN, true, KMOD_LALT, /*repeat=*/true);  // held down: one toggle
    Frames(1);
    EXPECT_EQ(windowEvents.fullscreenToggles, 1);
}

// No resize event is pushed by hand: SDL_SetWindowSize makes SDL report it. Several sizes may
// arrive, so only the last is checked, whereas the focus changes must both arrive and in order.
TEST_F(WindowAndQuit, ResizeAndFocusReachTheWindowsOwner) {
    SDL_SetWindowSize(window, 640, 480);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    ASSERT_FALSE(windowEvents.resized.empty());
    EXPECT_EQ(windowEvents.resized.back(), (std::pair<int, int>{640, 480}));
    EXPECT_EQ(windowEvents.focus, (std::vector<bool>{false, true}));
}

// ---- the bindings file ----

using BindingsFile = InputTest;

TEST_F(BindingsFile, ABrokenFileIsNamedWithItsEntryAndTheBuiltInSetPlays) {
    // The process id keeps test processes running side by side from writing over each other's
    // file.
    const std::string path = ::testing::TempDir() + "nightwood-broken-bindings-" + std::to_string(::getpid()) + ".json";
    {
        // The block closes the stream, so the text is on disk before the engine restarts and reads
        // it.
        std::ofstream out(path);
        out << R"({"axes": {"Vertical": {"positive": ["Up", "Forward"]}}})";
    }
    RestartWith(path);
    std::remove(path.c_str());
    EXPECT_TRUE(engine->GetLog().Contains("error: input bindings " + path +
                                          ": axes.Vertical.positive[1]: unknown key \"Forward\"; the built-in bindings are used"));
    EXPECT_EQ(module->Bindings(), DefaultBindings());
    // W does not appear in the broken file, so an axis of 1 shows that the built-in set is really
    // playing and not the part that could be read.
    Key(SDL_SCANCODE_W, true);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
}

TEST_F(BindingsFile, AMissingFileIsNamedAndTheBuiltInSetPlays) {
    const std::string path = ::testing::TempDir() + "nightwood-no-such-bindings.json";
    RestartWith(path);
    EXPECT_TRUE(engine->GetLog().Contains("input bindings " + path + ": not found"));
    Key(SDL_SCANCODE_E, true);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Action"));
}

// A script's held axis is not overwritten by devices that do nothing.
TEST_F(BindingsFile, IdleDevicesLeaveScriptedValuesAlone) {
    // Written straight into the input state with no device event behind it; the device layer may
    // write a value only when a device changes, or scripted input would be wiped in the next
    // frame.
    engine->GetInput().SetAxis("Vertical", 0.7f);
    engine->GetInput().SetButton("Run", true);
    Frames(3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.7f);
    EXPECT_TRUE(Input::GetButton("Run"));
}

// ---- rebinding ----

using Rebind = InputTest;

TEST_F(Rebind, TheNextKeyBindsWithoutActingAndTheOldKeyStops) {
    ASSERT_TRUE(Input::ListenForBinding("Action"));
    Key(SDL_SCANCODE_K, true);
    Frames(1);
    EXPECT_EQ(Input::ListeningBinding(), "");
    EXPECT_FALSE(Input::GetButton("Action"));  // the press that binds does nothing else
    Key(SDL_SCANCODE_K, false);
    // E was the shipped key for Action. It is pressed after the new binding is in place and must
    // do nothing, as the new key replaces the old one.
    Key(SDL_SCANCODE_E, true);
    Frames(1);
    EXPECT_FALSE(Input::GetButton("Action"));
    Key(SDL_SCANCODE_E, false);
    // K had to be released first: the press that made the binding stays muted until then, and only
    // a second press acts.
    Key(SDL_SCANCODE_K, true);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Action"));
}

// Each kind of press binds the side it belongs to, and is not seen by the game or the pointer.
class RebindPress;
// The press is a plain function pointer, which lambdas without captures convert to; the class is
// declared ahead so that the pointer can take it by reference.
struct PressCase {
    const char* binding;
    void (*press)(RebindPress&);
    InputFamily side;
    const char* word;
};

// The wrappers are public because the lambdas in the case list stand outside the class and cannot
// call the fixture's protected helpers.
class RebindPress : public Rebind, public ::testing::WithParamInterface<PressCase> {
public:
    void ClickDown() { Click(true); }
    void WheelDown() { Wheel(-1); }
    // A small move first: only a move of some length is meant.
    void MoveUp() {
        MouseMove(5, 0);
        // Negative y is up the screen in SDL, so the word expected for this move is "-y".
        MouseMove(0, -30);
    }
    void PadX() {
        // The event is queued directly with no pad plugged in, so the case needs no virtual
        // controller.
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
        e.cbutton.state = SDL_PRESSED;
        Push(e);
    }
};

TEST_P(RebindPress, BindsItsSide) {
    const PressCase& c = GetParam();
    ASSERT_TRUE(Input::ListenForBinding(c.binding));
    c.press(*this);
    Frames(1);
    EXPECT_EQ(Input::ListeningBinding(), "");
    EXPECT_EQ(Input::GetBinding(c.binding, c.side).word, c.word);
    // A click that binds must not reach the interface as a click either, or it would press
    // whatever lies under the pointer.
    EXPECT_FALSE(engine->GetInput().MouseButton(0));
    EXPECT_FALSE(Input::GetButton(c.binding));
}

// The side is the family a binding is shown under: mouse buttons, wheel and mouse motion count as
// Keyboard, and only the pad's button goes to Gamepad.
INSTANTIATE_TEST_SUITE_P(
    Cases, RebindPress,
    ::testing::Values(PressCase{"Run", [](RebindPress& self) { self.ClickDown(); }, InputFamily::Keyboard, "left"},
                      PressCase{"Action", [](RebindPress& self) { self.WheelDown(); }, InputFamily::Keyboard, "down"},
                      PressCase{"Mouse Y", [](RebindPress& self) { self.MoveUp(); }, InputFamily::Keyboard, "-y"},
                      PressCase{"FlashLight", [](RebindPress& self) { self.PadX(); }, InputFamily::Gamepad, "x"}));

// Cancel is the telling choice, because Escape is already its key: the wait must end without
// rebinding it and without the press getting through as Cancel or Pause.
TEST_F(Rebind, EscapeEndsTheWaitWithoutCancellingAnything) {
    ASSERT_TRUE(Input::ListenForBinding("Cancel"));
    Key(SDL_SCANCODE_ESCAPE, true);
    Frames(1);
    EXPECT_EQ(Input::ListeningBinding(), "");
    EXPECT_FALSE(Input::GetButton("Cancel"));
    EXPECT_FALSE(Input::GetButton("Pause"));
    EXPECT_EQ(module->Bindings(), DefaultBindings());
}

TEST_F(Rebind, AMouseMoveIsNoPressForAButtonAndStillMovesThePointer) {
    ASSERT_TRUE(Input::ListenForBinding("Run"));
    // Twice as long as the 30 pixels that bind an axis above, so the move is turned down for its
    // kind and not for its length.
    MouseMove(60, 0, 200, 300);
    Frames(1);
    EXPECT_EQ(Input::ListeningBinding(), "Run");
    EXPECT_EQ(Input::MousePosition().x, 200);
}

}  // namespace
}  // namespace nw::test
