// The benchmark's walker: on its circle at angle speed x t / radius from +x, at the centre's
// height, facing the way it goes, either way round; frozen while paused; a circle of no radius
// is reported and leaves the object alone.
#include <array>
#include <cmath>
#include <string>

#include "game/bench/circle_walker.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class CircleWalk : public EngineTest {
protected:
    void LoadWalker(const std::string& fields) {
        LoadScene(R"({"objects": [
          {"name": "Walker", "position": [5, 9, 5], "components": [
            {"type": "CharacterController"},
            {"type": "CircleWalker", "centre": [10, 1, -20])" + fields + R"(}]}
        ]})");
    }
    Transform& Walker() { return Object("Walker")->GetTransform(); }
};

TEST_F(CircleWalk, StandsOnTheCircleAtTheAngleItsSpeedGivesFacingAlongItsPath) {
    struct Case {
        float radius, speed, seconds;
    };
    const std::array<Case, 5> cases{{
        {40, 3, 0},
        {40, 3, 5},
        {40, 3, 61},    // past a whole turn's first half
        {40, -3, 7},    // clockwise
        {2, 1.5f, 10},  // more than one whole turn
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " speed " << c.speed << " after " << c.seconds);
        LoadWalker(", \"radius\": " + std::to_string(c.radius) + ", \"speed\": " + std::to_string(c.speed));
        Frames(1);  // the first frame: its start puts it at angle 0
        const float start = Time::GameTime();
        Seconds(c.seconds);
        const float t = Time::GameTime() - start;
        const float angle = c.speed * t / c.radius;
        const Vec3 p = Walker().Position();
        EXPECT_NEAR(p.x, 10 + c.radius * std::cos(angle), 1e-3f);
        EXPECT_NEAR(p.y, 1, 1e-5f);
        EXPECT_NEAR(p.z, -20 + c.radius * std::sin(angle), 1e-3f);
        EXPECT_NEAR(Get<CircleWalker>("Walker")->walked, c.speed * t, 1e-3f);

        // Its forward points where the next frame takes it.
        Frames(1);
        const Vec3 step = Walker().Position() - p;
        ASSERT_GT(step.Length(), 0);
        EXPECT_GT(Vec3::Dot(Walker().Forward(), step.Normalized()), 0.999f);
        EXPECT_NEAR(Walker().Forward().y, 0, 1e-5f);
    }
}

TEST_F(CircleWalk, HoldsStillWhileThePauseHoldsGameTime) {
    LoadWalker("");
    Seconds(2);
    const Vec3 before = Walker().Position();
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(Walker().Position(), before);
    Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_GT(Vec3::Distance(Walker().Position(), before), 2.9f);
    EXPECT_LT(Vec3::Distance(Walker().Position(), before), 3.1f);
}

TEST_F(CircleWalk, ACircleOfNoRadiusIsReportedOnceAndLeavesTheObjectWhereItStands) {
    LoadWalker(", \"radius\": 0");
    Seconds(1);
    EXPECT_EQ(Walker().Position(), (Vec3{5, 9, 5}));
    int lines = 0;
    for (const auto& l : engine->GetLog().Lines()) {
        lines += l.find("component CircleWalker, field radius: must be above 0") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace nw::test
