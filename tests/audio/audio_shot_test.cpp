// AudioShot: before its first frame it draws one period from `timers` and then plays its clip as
// a one-shot on its own source at exactly that period, for good; an empty list stays silent, a
// period of 0 or less is told and schedules nothing, and the pause stops the rhythm.
#include "audio/audio_shot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

std::string OwlScene(const std::string& timers) {
    return R"({"objects": [{"name": "Owl", "components": [
        {"type": "AudioSource", "playOnAwake": false, "spatialBlend": 1},
        {"type": "AudioShot", "clip": "ui click", "timers": )" + timers + "}]}]}";
}

class AudioShotTest : public EngineTest {
protected:
    AudioSource& Source() { return *Get<AudioSource>("Owl"); }
};

TEST_F(AudioShotTest, OneTimerRepeatsAtExactlyThatPeriod) {
    LoadScene(OwlScene("[2]"));
    std::vector<int> at = OneShotFrames(Source(), 60 * 7);
    // Frame 1 is the first frame; the first shot comes 2 s of game time after it.
    EXPECT_EQ(at, (std::vector<int>{121, 241, 361}));
    EXPECT_EQ(Source().LastOneShot(), engine->GetAssets().Find<AudioClip>("ui click"));
}

TEST_F(AudioShotTest, ThePeriodIsDrawnFromTheListOnceAndKept) {
    const std::vector<float> timers{1, 2, 3};
    std::vector<float> drawn;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        LoadScene(OwlScene("[1, 2, 3]"));
        const int start = engine->GetClock().frameCount;
        std::vector<int> at = OneShotFrames(Source(), 60 * 10);
        ASSERT_GE(at.size(), 3u);
        const int period = at[1] - at[0];
        for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], period);
        EXPECT_EQ(at[0] - start - 1, period) << "the first shot comes one period after the first frame";
        drawn.push_back(static_cast<float>(period) / 60);
        EXPECT_NE(std::find(timers.begin(), timers.end(), drawn.back()), timers.end());
    }
    // Every entry can come out, the last one too.
    for (float t : timers) EXPECT_NE(std::find(drawn.begin(), drawn.end(), t), drawn.end()) << t;
}

TEST_F(AudioShotTest, AnEmptyListOrABadPeriodSchedulesNothing) {
    struct Case {
        const char* timers;
        int toldLines;
    };
    const Case cases[] = {{"[]", 0}, {"[0]", 1}, {"[-5]", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timers);
        LoadScene(OwlScene(c.timers));
        const size_t before = engine->GetLog().Lines().size();
        Seconds(3);
        EXPECT_FALSE(Get<AudioShot>("Owl")->IsInvoking("Shot"));
        EXPECT_EQ(Source().OneShotCount(), 0);
        int told = 0;
        const auto& lines = engine->GetLog().Lines();
        for (size_t i = before; i < lines.size(); ++i) told += lines[i].find("every period must be above 0") != std::string::npos;
        EXPECT_EQ(told, c.toldLines);
    }
}

TEST_F(AudioShotTest, ThePauseStopsTheRhythm) {
    LoadScene(OwlScene("[1]"));
    Frames(30);
    engine->GetClock().timeScale = 0;
    EXPECT_TRUE(OneShotFrames(Source(), 120).empty());
    engine->GetClock().timeScale = 1;
    EXPECT_EQ(OneShotFrames(Source(), 60).size(), 1u);
}

}  // namespace
}  // namespace nw::test
