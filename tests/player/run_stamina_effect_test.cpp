// RunStaminaEffect: the reserve drains while running and refills otherwise at one second per
// second; run dry, the player is tired until it is full again, the colour fringes ease towards
// the tired look (only while running on empty) and back to the rested look (only while full),
// and breaths play in list order at the running or the standing rhythm, sharing one clock and
// one index. The pause freezes it all.
#include "player/run_stamina_effect.h"

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/effects.h"
#include "player/player_controller.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// The body's own Update is off, so a test sets Running as the movement would.
std::string StaminaScene(const std::string& stayClips = R"(["wind", "ui click"])") {
    return R"({"objects": [
        {"name": "Player", "components": [
            {"type": "PlayerController", "enabled": false},
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "RunStaminaEffect", "source": "Player:AudioSource", "chromatic": "Camera",
             "breathClips": ["forest night", "wind"], "breathStayClips": )" + stayClips + R"(}]},
        {"name": "Camera", "components": [
            {"type": "ChromaticAberration", "greenRefraction": 0.95, "blueRefraction": 0.95}]}
    ]})";
}

class RunStaminaEffectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Load(StaminaScene());
    }
    void Load(const std::string& scene) {
        LoadScene(scene);
        stamina = Get<RunStaminaEffect>("Player");
        body = Get<PlayerController>("Player");
        look = Get<ChromaticAberration>("Camera");
        breaths = Get<AudioSource>("Player");
        ASSERT_TRUE(stamina && body && look && breaths);
    }
    void Run(bool running) { body->Running = running; }
    // The game time (from now) of each breath within the next `seconds`, and its clip's name.
    struct Breath {
        double at;
        std::string clip;
    };
    std::vector<Breath> BreathsDuring(double seconds) {
        std::vector<Breath> heard;
        const double start = engine->GetClock().gameTime;
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f) {
            const int before = breaths->OneShotCount();
            Frames(1);
            if (breaths->OneShotCount() > before) {
                heard.push_back({engine->GetClock().gameTime - start, breaths->LastOneShot()->name});
            }
        }
        return heard;
    }

    RunStaminaEffect* stamina = nullptr;
    PlayerController* body = nullptr;
    ChromaticAberration* look = nullptr;
    AudioSource* breaths = nullptr;
};

TEST_F(RunStaminaEffectTest, FindsTheBodyAtCreationAndEasesToTheRestedLookWhileFull) {
    EXPECT_EQ(stamina->controller.Get(), body);
    Frames(1);
    EXPECT_NEAR(look->greenRefraction, 0.95f + (0.9f - 0.95f) * 0.5f / 60, 1e-6);
    EXPECT_NEAR(look->blueRefraction, 0.95f + (0.9f - 0.95f) * 0.5f / 60, 1e-6);
    EXPECT_EQ(look->redRefraction, 0.9f) << "red is not driven";
}

TEST_F(RunStaminaEffectTest, FourteenSecondsOfRunningNeverTireAndTheLookHoldsUntilFullAgain) {
    Run(true);
    EXPECT_TRUE(BreathsDuring(14).empty());
    EXPECT_FALSE(stamina->tired);
    EXPECT_NEAR(stamina->timeStamina, 1.0f, 1e-3);
    EXPECT_EQ(look->greenRefraction, 0.95f);
    Run(false);
    EXPECT_TRUE(BreathsDuring(13.9).empty());
    EXPECT_EQ(look->greenRefraction, 0.95f) << "recovering keeps the look";
    Seconds(0.2);
    EXPECT_EQ(stamina->timeStamina, 15.0f);
    EXPECT_LT(look->greenRefraction, 0.95f);
}

TEST_F(RunStaminaEffectTest, RunningPastTheReserveTiresBreathsAtOnceThenEveryThreeAndAThirdSeconds) {
    Run(true);
    Seconds(15);
    std::vector<Breath> heard = BreathsDuring(7.5);
    EXPECT_TRUE(stamina->tired);
    EXPECT_EQ(stamina->timeStamina, 0.0f);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_LT(heard[0].at, 0.1);  // the first tired frame
    EXPECT_NEAR(heard[1].at - heard[0].at, 1 / 0.3, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(heard[2].at - heard[1].at, 1 / 0.3, 1.0 / 60 + 1e-6);
    // The running list in order, cycling.
    EXPECT_EQ(heard[0].clip, "forest night");
    EXPECT_EQ(heard[1].clip, "wind");
    EXPECT_EQ(heard[2].clip, "forest night");
    // Creeping towards the tired look.
    EXPECT_GT(look->greenRefraction, 0.93f);
    EXPECT_LT(look->greenRefraction, 0.95f);
    EXPECT_LT(look->blueRefraction, 0.98f);
    EXPECT_GT(look->blueRefraction, 0.95f);
    Seconds(30);
    EXPECT_NEAR(look->greenRefraction, 0.93f, 1e-3);
    EXPECT_NEAR(look->blueRefraction, 0.98f, 1e-3);
}

TEST_F(RunStaminaEffectTest, StoppingWhileTiredBreathesEveryOneAndAQuarterSecondsUntilFull) {
    Run(true);
    Seconds(16);
    Run(false);
    const float nextAllowed = stamina->NextBreathTime() - static_cast<float>(engine->GetClock().gameTime);
    std::vector<Breath> heard = BreathsDuring(15.5);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_GE(heard[0].at, nextAllowed - 1e-3) << "the running spacing is waited out first";
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_NEAR(heard[i].at - heard[i - 1].at, 1.25, 1.0 / 60 + 1e-6);
    EXPECT_LE(heard.back().at, 15.0 + 1e-3) << "none once the reserve is full";
    EXPECT_FALSE(stamina->tired);
    EXPECT_TRUE(BreathsDuring(5).empty());
    EXPECT_LT(look->greenRefraction, 0.95f) << "eases back towards the rested look";
}

TEST_F(RunStaminaEffectTest, RunningAgainWhileRecoveringDrainsFromWhereItWasAndResumesRunningBreaths) {
    Run(true);
    Seconds(16);
    Run(false);
    Seconds(5);
    const float reserve = stamina->timeStamina;
    ASSERT_NEAR(reserve, 5.0f, 0.05f);
    Run(true);
    Seconds(2);
    EXPECT_NEAR(stamina->timeStamina, reserve - 2.0f, 0.05f);
    EXPECT_TRUE(stamina->tired);
    std::vector<Breath> heard = BreathsDuring(7);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_NEAR(heard[1].at - heard[0].at, 1 / 0.3, 1.0 / 60 + 1e-6);
}

TEST_F(RunStaminaEffectTest, AnEmptyReserveRefillsInTheSameFrameWhenNotRunning) {
    stamina->timeStamina = 0;
    stamina->tired = true;
    Run(false);
    Frames(1);
    EXPECT_NEAR(stamina->timeStamina, 1.0f / 60, 1e-6);
    EXPECT_TRUE(stamina->tired);
}

TEST_F(RunStaminaEffectTest, ThePauseFreezesTheReserveAndTheLookAndLetsAtMostADueBreathSound) {
    Run(true);
    Seconds(16);
    engine->GetClock().timeScale = 0;
    const float reserve = stamina->timeStamina;
    const float green = look->greenRefraction;
    Run(false);
    std::vector<Breath> heard = BreathsDuring(10);
    EXPECT_LE(heard.size(), 1u);
    EXPECT_EQ(stamina->timeStamina, reserve);
    EXPECT_EQ(look->greenRefraction, green);
}

TEST_F(RunStaminaEffectTest, TheSharedIndexNeverReadsPastAShorterList) {
    Load(StaminaScene(R"(["ui click"])"));
    Run(true);
    Seconds(15.1);  // one running breath: the index moves to 1
    ASSERT_EQ(stamina->times, 1);
    Run(false);
    std::vector<Breath> heard = BreathsDuring(6);
    ASSERT_GE(heard.size(), 2u);
    // Place 1 lies past the one-clip standing list: it starts that list over.
    for (const Breath& b : heard) EXPECT_EQ(b.clip, "ui click");
    EXPECT_GE(stamina->times, 0);
    EXPECT_LT(stamina->times, 1);
}

TEST_F(RunStaminaEffectTest, WithoutABodyItSaysSoOnce) {
    LoadScene(R"({"objects": [{"name": "Player", "components": [
        {"type": "AudioSource", "playOnAwake": false},
        {"type": "RunStaminaEffect", "source": "Player:AudioSource", "breathClips": ["wind"],
         "breathStayClips": ["wind"]}]}]})");
    Frames(10);
    int lines = 0;
    for (const std::string& l : engine->GetLog().Lines()) lines += l.find("no PlayerController in the scene") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace nw::test
