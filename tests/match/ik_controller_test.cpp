// IkController in the real frame loop on the figure's rig: feet and hands are put on surfaces
// with a listed tag within reach of their rays, and left where the clips put them otherwise.
#include "match/ik_controller.h"

#include <string>

#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Listed after IkController on the figure, so it sees the goals IkController left in the pass.
class GoalRecorder : public Component {
public:
    struct Seen {
        Vec3 animated, position;
        Quat rotation;
        bool placed = false;
        float positionWeight = 0, rotationWeight = 0;
    };
    Seen leftFoot, leftHand;
    void OnAnimatorIK(int) override {
        Animator* a = GetComponent<Animator>();
        auto read = [&](AvatarIKGoal g) {
            const Animator::IKGoal& goal = a->Goal(g);
            return Seen{goal.animatedPosition, goal.position, goal.rotation, goal.positionSet, goal.positionWeight,
                        goal.rotationWeight};
        };
        leftFoot = read(AvatarIKGoal::LeftFoot);
        leftHand = read(AvatarIKGoal::LeftHand);
    }
    static void Reflect(TypeBuilder<GoalRecorder>&) {}
};

class IkControllerPass : public EngineTest {
protected:
    void SetUp() override {
        Types().RegisterComponent<GoalRecorder>("GoalRecorder");
        EngineTest::SetUp();
    }
    // The figure at the origin facing +z with an IkController of `fields`, plus `extra` objects.
    void LoadFigure(const std::string& fields, const std::string& extra = "", float rootY = 0) {
        LoadScene(R"({"objects": [)" + extra + (extra.empty() ? "" : ", ") + R"({"name": "Figure", "position": [0, )" +
                  std::to_string(rootY) + R"(, 0], "components": [
            {"type": "Animator", "avatar": "figure", "layers": [{"ikPass": true}]},
            {"type": "IkController", "anim": "Figure:Animator", "overMask": ["Default"])" + fields + R"(},
            {"type": "GoalRecorder"}]}]})");
    }
    GoalRecorder& Recorder() { return *Object("Figure")->GetComponent<GoalRecorder>(); }
    // Where the clips put the left foot and hand of a figure standing at the origin.
    void MeasureRestingLimbs() {
        LoadFigure("");
        Frames(2);
        foot = Recorder().leftFoot.animated;
        hand = Recorder().leftHand.animated;
    }
    static std::string Box(const std::string& tag, Vec3 center, Vec3 size) {
        auto v = [](Vec3 p) {
            return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
        };
        return R"({"name": "Box", "tag": ")" + tag + R"(", "position": )" + v(center) +
               R"(, "components": [{"type": "BoxCollider", "size": )" + v(size) + "}]}";
    }
    Vec3 foot, hand;
};

TEST_F(IkControllerPass, AFootIsPlacedOnlyOnAListedFloorItsRayReaches) {
    MeasureRestingLimbs();
    struct Case {
        const char* name;
        std::string tags;
        const char* floorTag;
        float gapBelowFoot;
        bool placed;
    } cases[] = {
        {"floor just below", R"(, "tages": ["Wood", "Grass"])", "Grass", 0.05f, true},
        {"floor out of reach", R"(, "tages": ["Grass"])", "Grass", 0.5f, false},
        {"floor not listed", R"(, "tages": ["Wood"])", "Grass", 0.05f, false},
        {"no tags at all", "", "Grass", 0.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float top = foot.y - c.gapBelowFoot;
        LoadFigure(R"(, "distanceToGround": 0.1)" + c.tags, Box(c.floorTag, {0, top - 0.5f, 0}, {10, 1, 10}));
        Frames(2);
        const GoalRecorder::Seen& s = Recorder().leftFoot;
        EXPECT_EQ(s.positionWeight, 1);
        EXPECT_EQ(s.rotationWeight, 1);
        ASSERT_EQ(s.placed, c.placed);
        if (!c.placed) continue;
        EXPECT_NEAR(s.position.x, s.animated.x, 1e-4);
        EXPECT_NEAR(s.position.y, top + 0.1f, 1e-3);
        EXPECT_NEAR(s.position.z, s.animated.z, 1e-4);
        // Along the figure's facing, with the floor's normal as up.
        EXPECT_LT(Quat::Angle(s.rotation, Quat::LookRotation({0, 0, 1}, {0, 1, 0})), 0.5f);
    }
}

TEST_F(IkControllerPass, AHandKeepsItsGapFromAWallAlongTheWorldsXAxis) {
    MeasureRestingLimbs();
    // A wall whose -x face stands 0.05 m beyond the left hand, on the world's +x side.
    const float face = hand.x + 0.05f;
    LoadFigure(R"(, "handDistanceRightLeft": 0.1, "tages": ["Wood"])", Box("Wood", {face + 0.05f, hand.y, hand.z}, {0.1f, 0.6f, 4}));
    Frames(2);
    const GoalRecorder::Seen& s = Recorder().leftHand;
    ASSERT_TRUE(s.placed);
    EXPECT_NEAR(s.position.x, face - 0.1f, 1e-3);
    EXPECT_NEAR(s.position.y, s.animated.y, 1e-4);
    EXPECT_NEAR(s.position.z, s.animated.z, 1e-4);
}

}  // namespace
}  // namespace nw::test
