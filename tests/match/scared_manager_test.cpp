// The fear: the level eases towards its target, the fear sound crossfades against the breathing,
// fear sounds come at once and then at the cadence, and the animation float follows the level.
#include "match/scared_manager.h"

#include <cmath>
#include <set>
#include <string>

#include "support/engine_fixture.h"

namespace nw::test {
namespace {



// Puts a ScaredManager into fear and calm and compares its level, the two volumes and the sounds
// played with values worked out beforehand. LoadFear builds the scene, adds the fields a test
// wants to override and runs one frame; the test then calls FeelFear or FeelBetter and steps time.
// The manager starts calm, and the player's source, at volume 0.5, stands for the breathing that
// the fear voice replaces. Tests that loop over cases reset the engine and call SetUp again before
// each load.
class PlayerFear : public EngineTest {
protected:
    // The text is appended straight after the last field of the component, so it has to start with
    // a comma, or the JSON breaks.
    void LoadFear(const char* fields) {
        LoadScene(std::string(R"({"objects": [
          {"name": "Player", "components": [{"type": "Animator"}, {"type": "AudioSource", "volume": 0.5}]},
          {"name": "FearVoice", "components": [{"type": "AudioSource", "volume": 0}]},
          {"name": "Fear", "components": [{"type": "ScaredManager", "anim": "Player",
            "fearSource": "FearVoice", "staminaSource": "Player")") +
                  fields + "}]}]}");
        Frames(1);
    }
    ScaredManager* Manager() { return Get<ScaredManager>("Fear"); }
    AudioSource* FearVoice() { return Get<AudioSource>("FearVoice"); }
    AudioSource* Breath() { return Get<AudioSource>("Player"); }
    int Sounds() { return FearVoice()->OneShotCount(); }
};

TEST_F(PlayerFear, LevelRisesSlowlyWhileTheSourcesCrossfade) {
    LoadFear(R"(, "fearSounds": ["wind"])");
    Manager()->FeelFear();
    Frames(120);
    EXPECT_NEAR(Manager()->currentFear, 1 - EaseRemaining(0.1, 120), 1e-4);
    // 0.5 is the breathing's volume in the scene. The fear voice climbs towards it while the
    // breathing falls from it to 0, both at rate 1, ten times that of the level.
    EXPECT_NEAR(FearVoice()->volume, 0.5 * (1 - EaseRemaining(1, 120)), 1e-4);
    EXPECT_NEAR(Breath()->volume, 0.5 * EaseRemaining(1, 120), 1e-4);
    EXPECT_FLOAT_EQ(Get<Animator>("Player")->GetFloat("Fear"), Manager()->currentFear);

    // Kept before calming down, because the way back starts from wherever these 120 frames left
    // the values and not from the full targets.
    float fear = Manager()->currentFear, voice = FearVoice()->volume, breath = Breath()->volume;
    Manager()->FeelBetter();
    Frames(60);
    EXPECT_NEAR(Manager()->currentFear, fear * EaseRemaining(0.1, 60), 1e-4);
    EXPECT_NEAR(FearVoice()->volume, voice * EaseRemaining(1, 60), 1e-4);
    // The gap to close is 0.5 - breath; what remains of it is taken off 0.5.
    EXPECT_NEAR(Breath()->volume, 0.5 - (0.5 - breath) * EaseRemaining(1, 60), 1e-4) << "the breathing comes back";
}

TEST_F(PlayerFear, LevelStaysBetweenItsBounds) {
    struct Case {
        bool scared;
        const char* fields;
        float expect;
    };
    // At 1000 a second one frame's step is over 16 times the gap, so the level reaches its bound
    // in the first frame and would shoot past it if it were not held.
    const Case cases[] = {
        {true, R"(, "speedGrow": 1000, "maxFear": 0.8)", 0.8f},
        {false, R"(, "speedGrow": 1000, "minFear": 0.2)", 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        engine.reset();
        SetUp();
        LoadFear(c.fields);
        // Lies between both bounds, so the level has to move in either case: up to 0.8 or down to
        // 0.2.
        Manager()->currentFear = 0.5f;
        if (c.scared) Manager()->FeelFear();
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            EXPECT_FLOAT_EQ(Manager()->currentFear, c.expect);
        }
    }
}

TEST_F(PlayerFear, FirstSoundAtOnceThenOneEveryCadence) {
    LoadFear(R"(, "fearSounds": ["wind"])");
    Manager()->FeelFear();
    Frames(1);
    ASSERT_EQ(Sounds(), 1) << "the first scared frame sounds";
    ASSERT_NE(FearVoice()->LastOneShot(), nullptr);
    EXPECT_EQ(FearVoice()->LastOneShot()->name, "wind");
    Seconds(3.2);
    EXPECT_EQ(Sounds(), 1) << "0.3 a second: the next after 3.33 s";
    // 3.5 s after the first sound, past the second at 3.33 s. The 3.4 s that follow reach 6.9 s,
    // past the third at 6.67 s.
    Seconds(0.3);
    EXPECT_EQ(Sounds(), 2);
    Seconds(3.4);
    EXPECT_EQ(Sounds(), 3);
    Manager()->FeelBetter();
    Seconds(10);
    EXPECT_EQ(Sounds(), 3) << "no fear sounds while calm";
}

TEST_F(PlayerFear, CalmingDownDoesNotResetTheCadence) {
    LoadFear(R"(, "fearSounds": ["wind"])");
    Manager()->FeelFear();
    Frames(1);
    ASSERT_EQ(Sounds(), 1);
    Manager()->FeelBetter();
    Seconds(1);
    Manager()->FeelFear();
    // 1 s calm and 2 s scared make 3 s since the first sound, short of 3.33 s. If FeelFear started
    // the cadence afresh, a second sound would already have played.
    Seconds(2);
    EXPECT_EQ(Sounds(), 1) << "the next sound still waits for the time the first one set";
    Seconds(0.5);
    EXPECT_EQ(Sounds(), 2);
}

TEST_F(PlayerFear, EveryClipOfTheListCanPlay) {
    LoadFear(R"(, "fearSounds": ["wind", "forest night", "ui click"], "mainCadence": 1000)");
    // A fixed seed makes the random choice of clips the same in every run, so the test cannot fail
    // by chance.
    engine->Reseed(5);
    Manager()->FeelFear();
    std::set<std::string> heard;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_NE(FearVoice()->LastOneShot(), nullptr);
        // The source remembers only its latest clip, so the name is noted after every frame.
        heard.insert(FearVoice()->LastOneShot()->name);
    }
    EXPECT_EQ(Sounds(), 120) << "a cadence above the frame rate sounds every frame";
    EXPECT_EQ(heard, (std::set<std::string>{"wind", "forest night", "ui click"}));
}

TEST_F(PlayerFear, OddListsAndCadences) {
    struct Case {
        const char* fields;
        int sounds;
        const char* logged;  // nullptr: nothing to say
    };
    // A cadence of 0 still gives the first sound but no second within the 10 s; an empty list
    // gives none.
    const Case cases[] = {
        {R"(, "fearSounds": ["wind"], "mainCadence": 0)", 1, nullptr},
        {R"(, "fearSounds": [])", 0, "field fearSounds: must hold at least one entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        engine.reset();
        SetUp();
        LoadFear(c.fields);
        Manager()->FeelFear();
        Seconds(10);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_GT(Manager()->currentFear, 0.5f) << "the level rises all the same";
        if (c.logged) {
            int lines = 0;
            // Counted, not just searched for, because 10 s of fear are 600 frames and the message
            // must not repeat with them.
            for (const auto& l : engine->GetLog().Lines()) lines += l.find(c.logged) != std::string::npos;
            EXPECT_EQ(lines, 1);
        }
    }
}

}  // namespace
}  // namespace nw::test
