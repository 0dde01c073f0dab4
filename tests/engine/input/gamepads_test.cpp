// Gamepads through the device layer, on SDL's virtual game controller: plugging in and out,
// sticks with their dead zone, buttons and triggers, and the rumble when the device vibrates.
#include "engine/input/gamepads.h"

#include <fstream>
#include <string>

#include "input_fixture.h"
#include "platform/application.h"

namespace nw::test {
namespace {

constexpr const char* kPadName = "Test Pad";

class VirtualPad : public InputTest {
protected:
    void Plug() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = kPadName;
        d.userdata = this;
        // SDL itself stops the motors (0, 0) when a rumble runs out; only starts are kept.
        d.Rumble = [](void* self, Uint16 low, Uint16 high) {
            if (low || high) static_cast<VirtualPad*>(self)->rumbles.emplace_back(low, high);
            return 0;
        };
        deviceIndex = SDL_JoystickAttachVirtualEx(&d);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(deviceIndex);  // our own handle, to set its state
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }
    void Unplug() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(deviceIndex);
    }
    void TearDown() override {
        Unplug();
        InputTest::TearDown();
    }
    void Axis(SDL_GameControllerAxis a, float value) {
        SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(value * 32767));
    }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }

    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
    std::vector<std::pair<Uint16, Uint16>> rumbles;
};

using GamepadHotPlug = VirtualPad;

TEST_F(GamepadHotPlug, APadJoinsAndLeavesTheListByName) {
    Frames(1);
    const size_t before = Input::GetJoystickNames().size();
    Plug();
    Frames(1);
    EXPECT_TRUE(Listed(kPadName));
    EXPECT_EQ(Input::GetJoystickNames().size(), before + 1);
    EXPECT_EQ(module->OpenGamepads(), 1u);
    EXPECT_TRUE(engine->GetLog().Contains(std::string("gamepad connected: ") + kPadName));
    Unplug();
    Frames(1);
    EXPECT_FALSE(Listed(kPadName));
    EXPECT_EQ(Input::GetJoystickNames().size(), before);
    EXPECT_EQ(module->OpenGamepads(), 0u);
}

// Even on a phone, where the keyboard stand-in starts out of the list, a pad alone switches the
// game to its gamepad path.
TEST_F(GamepadHotPlug, APadKeepsTheListNonEmptyWhenTheKeyboardLeaves) {
    Plug();
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Frames(1);
    EXPECT_FALSE(Listed(InputModule::kKeyboardName));
    EXPECT_EQ(Input::GetJoystickNames().size(), 1u);
}

struct StickCase {
    float raw;       // lefty as the pad reports it, -1 (up) .. 1 (down)
    float vertical;  // what "Vertical" reads: forward positive, the dead zone cut away
};

class GamepadSticks : public VirtualPad, public ::testing::WithParamInterface<StickCase> {};

TEST_P(GamepadSticks, PointForwardPositiveWithTheDeadZoneCutAway) {
    Plug();
    Axis(SDL_CONTROLLER_AXIS_LEFTY, GetParam().raw);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), GetParam().vertical, 1e-3f);
}

// The shipped dead zone is 0.2: what lies beyond it is stretched over 0..1.
INSTANTIATE_TEST_SUITE_P(Cases, GamepadSticks,
                         ::testing::Values(StickCase{0, 0}, StickCase{-0.15f, 0}, StickCase{0.2f, 0},
                                           StickCase{-0.6f, 0.5f}, StickCase{0.6f, -0.5f}, StickCase{-1, 1},
                                           StickCase{1, -1}));

TEST_F(GamepadSticks, StickAndKeysTogetherStayWithinOne) {
    Plug();
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    Key(SDL_SCANCODE_D, true);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
    Key(SDL_SCANCODE_D, false);
    Key(SDL_SCANCODE_A, true);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-3f);
}

TEST_F(GamepadSticks, RightStickLooksUpWhenPushedUp) {
    Plug();
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, -1);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), 1, 1e-3f);
}

// An axis the game gives its own dead zone cuts that much of its sticks away; the other axes keep
// the shared one, and a negative value gives the axis back to it.
TEST_F(GamepadSticks, AnAxisOwnDeadZoneLeavesTheOthersAlone) {
    Plug();
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.6f);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    struct Case { float lookZone; float look; };
    for (const Case& c : {Case{0.5f, 0.2f}, Case{0, 0.6f}, Case{0.7f, 0}, Case{-1, 0.5f}, Case{0.95f, 0}}) {
        SCOPED_TRACE(c.lookZone);
        Input::SetStickDeadZone("Mouse X", c.lookZone);
        Frames(1);
        EXPECT_NEAR(Input::GetAxis("Mouse X"), c.look, 1e-3f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f);
    }
}

using GamepadButtons = VirtualPad;

TEST_F(GamepadButtons, FaceButtonsShoulderAndTriggersPressTheNamedButtons) {
    Plug();
    Button(SDL_CONTROLLER_BUTTON_Y, true);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f);  // not past the press point
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("FlashLight"));
    EXPECT_TRUE(Input::GetButtonDown("Action"));
    EXPECT_TRUE(Input::GetButton("Run"));
    EXPECT_FALSE(Input::GetButton("ZoomPlus"));
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.9f);
    Button(SDL_CONTROLLER_BUTTON_Y, false);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("ZoomPlus"));
    EXPECT_TRUE(Input::GetButtonDown("ZoomLess"));
    EXPECT_TRUE(Input::GetButtonUp("FlashLight"));
}

using GamepadRumble = VirtualPad;

TEST_F(GamepadRumble, EachVibrationRumblesEveryPadStrongly) {
    Plug();
    Frames(1);
    ASSERT_EQ(module->OpenGamepads(), 1u);
    Frames(1);
    EXPECT_TRUE(rumbles.empty());
    Application::Vibrate();
    Frames(1);
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(rumbles[0], (std::pair<Uint16, Uint16>{0xFFFF, 0xFFFF}));
    Frames(1);
    EXPECT_EQ(rumbles.size(), 1u);  // once per vibration, not every frame
}

// SDL skips lines it cannot read without a word; each mapping line must be one it takes.
TEST(ControllerDatabase, EveryShippedMappingIsAccepted) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    std::ifstream in(std::string(NW_GAME_DIR) + "/input/gamecontrollerdb.txt");
    ASSERT_TRUE(in);
    int mappings = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++mappings;
        EXPECT_GE(SDL_GameControllerAddMapping(line.c_str()), 0) << line << ": " << SDL_GetError();
    }
    EXPECT_GT(mappings, 0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// ---- rebinding ----

using GamepadRebind = VirtualPad;

TEST_F(GamepadRebind, APadButtonBindsAndActsOnlyAfterItsRelease) {
    Plug();
    Frames(1);
    ASSERT_TRUE(Input::ListenForBinding("FlashLight"));
    Button(SDL_CONTROLLER_BUTTON_X, true);
    Frames(2);
    EXPECT_EQ(Input::GetBinding("FlashLight", InputFamily::Gamepad).word, "x");
    EXPECT_FALSE(Input::GetButton("FlashLight"));
    Button(SDL_CONTROLLER_BUTTON_X, false);
    Frames(1);
    Button(SDL_CONTROLLER_BUTTON_Y, true);
    Frames(1);
    EXPECT_FALSE(Input::GetButton("FlashLight"));
    Button(SDL_CONTROLLER_BUTTON_Y, false);
    Button(SDL_CONTROLLER_BUTTON_X, true);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("FlashLight"));
}

TEST_F(GamepadRebind, AStickBindsWhenPushedFromARestSeenDuringTheWait) {
    Plug();
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.9f);  // already pushed when the wait starts
    Frames(1);
    ASSERT_TRUE(Input::ListenForBinding("Mouse X"));
    Frames(2);
    EXPECT_EQ(Input::ListeningBinding(), "Mouse X");
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frames(1);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.9f);
    Frames(1);
    EXPECT_EQ(Input::ListeningBinding(), "");
    EXPECT_EQ(Input::GetBinding("Mouse X", InputFamily::Gamepad).word, "-lefty");
    // The push that bound it walks nobody until the stick has been back to rest.
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frames(1);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.9f);
    Frames(1);
    EXPECT_GT(Input::GetAxis("Mouse X"), 0.5f);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.5f);  // shared with walking, which the list marks
}

}  // namespace
}  // namespace nw::test
