// A fade screen eases in from clear to its colour over its duration of real time, each time it is
// shown, and darkens while the game is paused too.
#include <gtest/gtest.h>

#include "menu/fade_in.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class Fade : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Fade", "active": false, "components": [{"type": "Image", "color": [0, 0, 0, 0.8]},
             {"type": "FadeIn", "duration": 1}]},
          {"name": "Bare", "active": false, "components": [{"type": "FadeIn"}]}]}]})");
        Frames(1);
    }
    float Alpha() { return Get<Image>("Canvas/Fade")->color.a; }
};

TEST_F(Fade, ItEasesInOverItsDurationEachTimeItIsShownPausedOrNot) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Time::SetTimeScale(timeScale);
        Object("Canvas/Fade")->SetActive(true);
        EXPECT_EQ(Alpha(), 0);
        Seconds(0.25);
        EXPECT_NEAR(Alpha(), 0.8f * 0.25f, 1e-4);
        Seconds(0.5);
        EXPECT_NEAR(Alpha(), 0.8f * 0.75f, 1e-4);
        Seconds(1);
        EXPECT_NEAR(Alpha(), 0.8f, 1e-6);  // the scene's colour, not past it
        Object("Canvas/Fade")->SetActive(false);
    }
    Time::SetTimeScale(1);
}

TEST_F(Fade, ADurationOfZeroShowsItAtOnce) {
    Get<FadeIn>("Canvas/Fade")->duration = 0;
    Object("Canvas/Fade")->SetActive(true);
    EXPECT_NEAR(Alpha(), 0.8f, 1e-6);
}

TEST_F(Fade, WithoutAnImageItSaysSoOnce) {
    Object("Canvas/Bare")->SetActive(true);
    Frames(3);
    int lines = 0;
    for (const auto& l : engine->GetLog().Lines()) lines += l.find("FadeIn, field image") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace nw::test
