// The character controller moving through real collision geometry: slopes it may and may not
// climb, steps, walls it slides along or stops at, thin walls at run speed, and what a move
// reports (grounded, velocity) or refuses to do while switched off.
#include <array>
#include <cmath>
#include <string>

#include "platform/physics.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRun = 6;  // metres per second

// A ramp of `degrees` rising along +z from z = 2 for `length` metres (a mesh of two
// triangles), and a 10 m plateau at its top.
std::string Ramp(float degrees, float length = 8) {
    float h = length * std::tan(degrees * kDeg2Rad);
    auto n = [](float f) { return std::to_string(f); };
    auto v = [&](float x, float y, float z) { return "[" + n(x) + ", " + n(y) + ", " + n(z) + "]"; };
    return R"({"name": "Ramp", "components": [{"type": "MeshCollider", "vertices": [)" + v(-3, 0, 2) + ", " +
           v(3, 0, 2) + ", " + v(-3, h, 2 + length) + ", " + v(3, h, 2 + length) +
           R"(], "indices": [0, 2, 1, 1, 2, 3]}]},
        {"name": "Plateau", "position": )" + v(0, h - 0.5f, 7 + length) +
           R"(, "components": [{"type": "BoxCollider", "size": [6, 1, 10]}]})";
}

class CharacterMovement : public EngineTest {
protected:
    // Flat ground with its top at y = 0, the walker standing on it at the origin (its capsule
    // from 0 to 2 m above its position), and `extra` objects.
    void Load(const std::string& extra, const std::string& controller = "") {
        LoadScene(R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
            {"name": "Walker", "position": [0, 0.08, 0], "components": [
                {"type": "CharacterController", "center": [0, 1, 0])" + controller + R"(}]})" +
                  (extra.empty() ? "" : ", " + extra) + "]}");
        walker = Get<CharacterController>("Walker");
        ASSERT_NE(walker, nullptr);
    }
    // Walks for `seconds` along `direction` at `speed`, pressed down as gravity would.
    void Walk(Vec3 direction, float seconds, float speed = kRun) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            walker->Move(direction.Normalized() * (speed * kDt) + Vec3{0, -0.2f, 0});
        }
    }
    Vec3 At() { return walker->GetTransform().Position(); }

    CharacterController* walker = nullptr;
};

TEST_F(CharacterMovement, ClimbsSlopesUpToTheLimitAndRefusesSteeperOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const std::array<Case, 4> cases{{{15, true}, {40, true}, {50, false}, {70, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees");
        Load(Ramp(c.degrees, 3));
        float top = 3 * std::tan(c.degrees * kDeg2Rad);
        Walk({0, 0, 1}, 1.5f);
        if (c.climbs) {
            EXPECT_NEAR(At().y, top, 0.15f) << "at the ramp's top edge";
            EXPECT_GT(At().z, 4.5f);
        } else {
            EXPECT_LT(At().y, 0.35f) << "no higher than a step";
            EXPECT_LT(At().z, 2.5f);
        }
        EXPECT_TRUE(walker->IsGrounded());
    }
}

TEST_F(CharacterMovement, WalksUpASlopeAndStopsAtTheWallBeyond) {
    // A 20 degree ramp onto a plateau, and a wall across the plateau at z = 14.
    float top = 8 * std::tan(20 * kDeg2Rad);
    Load(Ramp(20) + R"(, {"name": "Wall", "position": [0, 3, 14], "components": [
        {"type": "BoxCollider", "size": [6, 6, 0.4]}]})");
    Walk({0, 0, 1}, 4);
    EXPECT_NEAR(At().y, top, 0.1f);
    // Stopped a radius and about a skin before the wall's face at z = 13.8.
    EXPECT_NEAR(At().z, 13.8f - 0.5f - walker->skinWidth, 0.06f);
    EXPECT_TRUE(walker->LastCollisionFlags() & kCollidedSides);
    EXPECT_NEAR(walker->Velocity().z, 0, 0.5f);
}

TEST_F(CharacterMovement, ClimbsStepsUpToStepOffset) {
    struct Case {
        float step;
        bool climbs;
    };
    const std::array<Case, 3> cases{{{0.1f, true}, {0.25f, true}, {0.45f, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        Load(R"({"name": "Step", "position": [0, )" + std::to_string(c.step / 2) +
             R"(, 6], "components": [{"type": "BoxCollider", "size": [6, )" + std::to_string(c.step) + R"(, 8]}]})");
        Walk({0, 0, 1}, 1.5f);
        if (c.climbs) {
            EXPECT_NEAR(At().y, c.step, 0.1f);
            EXPECT_GT(At().z, 5);
        } else {
            EXPECT_LT(At().y, 0.1f);
            EXPECT_LT(At().z, 2);
        }
    }
}

// The player's own capsule (radius 0.35 m, step 0.35 m) meets a 0.2 m ledge such as a concrete
// pad: it must get up from any angle and at walking pace too, not slide along the edge.
TEST_F(CharacterMovement, GetsUpALedgeStraightOnOrAtAnAngle) {
    struct Case {
        float degrees;  // between the walk and the ledge's face normal
        float speed;
    };
    const std::array<Case, 6> cases{{{0, 3}, {0, 6}, {30, 3}, {50, 3}, {50, 6}, {60, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("angle " + std::to_string(c.degrees) + " speed " + std::to_string(c.speed));
        Load(R"({"name": "Pad", "position": [0, 0.1, 24], "components": [{"type": "BoxCollider", "size": [60, 0.2, 40]}]})",
             R"(, "radius": 0.35, "height": 1.8, "stepOffset": 0.35)");
        float a = c.degrees * kDeg2Rad;
        Walk({std::sin(a), 0, std::cos(a)}, 4.0f, c.speed);
        EXPECT_NEAR(At().y, 0.2f, 0.1f) << "up on the pad";
        EXPECT_GT(At().z, 5) << "and walking on across it";
    }
}

TEST_F(CharacterMovement, NeverPassesThroughAThinWall) {
    struct Case {
        const char* name;
        float perMove;  // metres per call
        int moves;
    };
    const std::array<Case, 3> cases{{
        {"run speed at 60 fps", kRun * kDt, 120},
        {"a slow frame's worth", 1.5f, 8},
        {"one huge move", 40, 1},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(R"({"name": "Fence", "position": [0, 1, 3], "components": [{"type": "BoxCollider", "size": [10, 2, 0.02]}]})");
        for (int i = 0; i < c.moves; ++i) {
            Frames(1);
            walker->Move({0, -0.05f, c.perMove});
        }
        EXPECT_LT(At().z, 3 - 0.5f) << "still in front of the fence";
        EXPECT_GT(At().z, 2.2f) << "and right up against it";
    }
}

TEST_F(CharacterMovement, SlidesAlongAWallItMeetsAtAnAngle) {
    Load(R"({"name": "Wall", "position": [0, 1, 2], "components": [{"type": "BoxCollider", "size": [20, 2, 0.4]}]})");
    Walk({1, 0, 1}, 1);  // 45 degrees into the wall
    EXPECT_LT(At().z, 1.8f - 0.5f + 0.01f);
    EXPECT_GT(At().x, 2.5f) << "the motion along the wall is kept";
}

TEST_F(CharacterMovement, ReportsGroundAndVelocityAndDoesNothingWhileSwitchedOff) {
    Load("");
    Frames(1);
    int flags = walker->Move({0.05f, -0.1f, 0});
    EXPECT_TRUE(flags & kCollidedBelow);
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_NEAR(walker->Velocity().x, 0.05f / kDt, 0.01f);
    EXPECT_NEAR(At().y, walker->skinWidth, 0.03f) << "settled a skin above the ground";

    walker->Move({0, 3, 0});
    EXPECT_FALSE(walker->IsGrounded()) << "up in the air";
    EXPECT_NEAR(At().y, 3, 0.1f);
    walker->Move({0, -10, 0});
    EXPECT_TRUE(walker->IsGrounded()) << "a long fall lands on the ground, not through it";
    EXPECT_NEAR(At().y, walker->skinWidth, 0.03f);

    walker->SetEnabled(false);
    Vec3 before = At();
    EXPECT_EQ(walker->Move({1, 0, 1}), kCollidedNone);
    EXPECT_EQ(At(), before);
    walker->SetEnabled(true);
    walker->GetGameObject().SetActive(false);
    EXPECT_EQ(walker->Move({1, 0, 1}), kCollidedNone);
    EXPECT_EQ(At(), before);
}

TEST_F(CharacterMovement, StartsFromWhereItsObjectWasPutAndPushesOutOfOverlaps) {
    Load(R"({"name": "Crate", "position": [5, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]})");
    // Put half into the crate by transform: the next move pushes the capsule out first.
    walker->GetTransform().SetPosition({4.2f, 0.08f, 0});
    walker->Move({0, -0.1f, 0});
    EXPECT_LT(At().x, 4 - 0.5f + 0.01f);
    EXPECT_GT(At().x, 3.3f);
}

}  // namespace
}  // namespace nw::test
