// The sight detector: static while the figure is within its radius and in view, fear within the
// radius / 1.2 whether seen or not, and a scared state that only a detector's removal clears.
#include "match/static_detection.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "match/scared_manager.h"
#include "match/static_camera.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class SightAndFear : public EngineTest {
protected:
    // The player at the origin looking along +z through his camera; one figure per entry of
    // `figures` (JSON object texts, comma-separated), and the static and fear components.
    void LoadSight(const std::string& figures) {
        LoadScene(R"({"objects": [
          {"name": "Player", "tag": "Player", "components": [{"type": "Camera"}]},
          {"name": "Effects", "components": [
            {"type": "NoiseAndGrain"}, {"type": "Glitch"}, {"type": "AudioSource", "volume": 0},
            {"type": "StaticCamera", "tvEffect": "Effects", "glitchEffect": "Effects", "soundVidadud": "Effects"}]},
          {"name": "Fear", "components": [
            {"type": "Animator"}, {"type": "AudioSource", "volume": 0},
            {"type": "ScaredManager", "anim": "Fear", "fearSource": "Fear:AudioSource",
             "staminaSource": null, "fearSounds": ["wind"]}]})" +
                  (figures.empty() ? "" : ", " + figures) + "]}");
    }
    static std::string Figure(const char* name, float z, float radious = 40) {
        char pos[64];
        std::snprintf(pos, sizeof pos, "%.9g", static_cast<double>(z));
        return std::string(R"({"name": ")") + name + R"(", "position": [0, 0, )" + pos + R"(],
          "components": [{"type": "SkinnedMeshRenderer", "mesh": "figure", "boundsSize": [1, 2, 1]},
                         {"type": "StaticDetection", "render": ")" + name + R"(", "radious": )" +
               std::to_string(radious) + "}]}";
    }
    bool StaticOn() { return Get<StaticCamera>("Effects")->isOnInterference; }
    bool Scared() { return Get<ScaredManager>("Fear")->isScared; }
};

TEST_F(SightAndFear, StaticNeedsRadiusAndSightFearOnlyTheSmallerRadius) {
    const float fearEdge40 = static_cast<float>(40.0 / 1.2);  // 33.3333321, just inside
    struct Case {
        float radious;
        float z;  // along the camera's view when positive, behind the player when negative
        bool staticOn;
        bool scared;
    };
    const Case cases[] = {
        {40, 35, true, false},
        {40, -30, false, true},
        {40, 40, true, false},  // the static comparison includes its radius
        {40, std::nextafter(40.0f, 100.0f), false, false},
        {40, -fearEdge40, false, true},
        {40, -std::nextafter(fearEdge40, 100.0f), false, false},
        {40, 10, true, true},
        // 30 / 1.2 in single precision is 24.9999981 and would miss a player at exactly 25.
        {30, -25, false, true},
        {30, 25, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("radious " + std::to_string(c.radious) + " at z " + std::to_string(c.z));
        engine.reset();
        SetUp();
        LoadSight(Figure("Figure", c.z, c.radious));
        Frames(3);  // sight is judged after each frame's work, so it counts from the next frame
        EXPECT_EQ(Get<SkinnedMeshRenderer>("Figure")->IsVisible(), c.z > 0);
        EXPECT_EQ(StaticOn(), c.staticOn);
        EXPECT_EQ(Scared(), c.scared);
    }
}

TEST_F(SightAndFear, ScaredLatchesUntilAFigureIsRemoved) {
    LoadSight(Figure("Figure", -30));
    Frames(3);
    ASSERT_TRUE(Scared());
    Object("Player")->GetTransform().SetPosition({0, 0, 100});
    Seconds(2);
    EXPECT_TRUE(Scared()) << "running away does not calm the player";
    float fearBefore = Get<ScaredManager>("Fear")->currentFear;
    Scene::Destroy(*Object("Figure"));
    Frames(1);
    EXPECT_FALSE(Scared());
    Seconds(1);
    EXPECT_LT(Get<ScaredManager>("Fear")->currentFear, fearBefore) << "the fear eases back";
}

TEST_F(SightAndFear, RemovingAnyFigureClearsFearUntilANearOneSetsItAgain) {
    LoadSight(Figure("Near", -30) + ", " + Figure("Far", -200));
    Frames(3);
    ASSERT_TRUE(Scared());
    Scene::Destroy(*Object("Far"));
    Frames(1);
    EXPECT_FALSE(Scared()) << "the removal clears it at the end of the frame";
    Frames(1);
    EXPECT_TRUE(Scared()) << "the near figure sets it again on the next frame";
}

TEST_F(SightAndFear, RemovalSwitchesTheStaticOff) {
    LoadSight(Figure("Figure", 20));
    Frames(3);
    ASSERT_TRUE(StaticOn());
    Scene::Destroy(*Object("Figure"));
    Frames(1);
    EXPECT_FALSE(StaticOn());
}

TEST_F(SightAndFear, MissingPlayerOrRendererIsReportedOnceAndHarmless) {
    LoadScene(R"({"objects": [
      {"name": "Effects", "components": [{"type": "StaticCamera"}]},
      {"name": "Figure", "components": [{"type": "StaticDetection"}]}]})");
    Seconds(1);
    EXPECT_TRUE(engine->GetLog().Contains("component StaticDetection, field player"));
    LoadSight(R"({"name": "Blind", "position": [0, 0, 5], "components": [{"type": "StaticDetection"}]})");
    Frames(10);
    EXPECT_FALSE(StaticOn()) << "without its renderer the figure counts as unseen";
    EXPECT_TRUE(Scared());
    int lines = 0;
    for (const auto& l : engine->GetLog().Lines()) lines += l.find("field render") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace nw::test
