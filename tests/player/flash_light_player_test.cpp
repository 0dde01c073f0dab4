// FlashLightPlayer: each press of "FlashLight" switches the light over once, however long it is
// held, with the switch's click for on and for off; the pause does not stop it, and without a
// source it switches silently.
#include "player/flash_light_player.h"

#include <string>

#include "platform/audio.h"
#include "platform/rendering.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

std::string TorchScene(bool lit, bool withSource) {
    return std::string(R"({"objects": [{"name": "Torch", "components": [
        {"type": "Light", "enabled": )") + (lit ? "true" : "false") + R"(},
        {"type": "AudioSource", "playOnAwake": false},
        {"type": "FlashLightPlayer", "flash": "Torch")" +
           (withSource ? R"(, "source": "Torch", "switchOn": "ui click", "switchOff": "wind")" : "") + "}]}]}";
}

class FlashLightPlayerTest : public EngineTest {
protected:
    void Hold(bool held) { engine->GetInput().SetButton("FlashLight", held); }
    Light* Lamp() { return Get<Light>("Torch"); }
    AudioSource* Click() { return Get<AudioSource>("Torch"); }
};

TEST_F(FlashLightPlayerTest, EachPressSwitchesOnceWithItsClick) {
    LoadScene(TorchScene(true, true));
    Frames(5);
    EXPECT_TRUE(Lamp()->Enabled()) << "the scene's state until the first press";
    Hold(true);
    Frames(30);
    EXPECT_FALSE(Lamp()->Enabled());
    EXPECT_EQ(Click()->OneShotCount(), 1);
    EXPECT_EQ(Click()->LastOneShot()->name, "wind");
    Hold(false);
    Frames(2);
    Hold(true);
    Frames(2);
    EXPECT_TRUE(Lamp()->Enabled());
    EXPECT_EQ(Click()->OneShotCount(), 2);
    EXPECT_EQ(Click()->LastOneShot()->name, "ui click");
}

TEST_F(FlashLightPlayerTest, SwitchesWhilePausedAndSilentlyWithoutASource) {
    LoadScene(TorchScene(false, false));
    engine->GetClock().timeScale = 0;
    Hold(true);
    Frames(3);
    EXPECT_TRUE(Lamp()->Enabled());
    EXPECT_EQ(Click()->OneShotCount(), 0);
}

}  // namespace
}  // namespace nw::test
