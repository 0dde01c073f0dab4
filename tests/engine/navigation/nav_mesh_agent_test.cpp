// Agents on a navigation mesh baked by Recast from the scene's colliders and walked by the
// Detour crowd: around an obstacle to a point, placed off the mesh, refused destinations,
// stopping and resuming, warping, and following a move by transform.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/navigation.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// 30 x 30 m of ground (top at y = 0) with a 12 m wall across its middle at z = 0.
std::string Field(const std::string& agentAt, const std::string& agentFields = "") {
    return R"({"objects": [
        {"name": "Surface", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4, "cellSize": 0.2, "tileSize": 64}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
        {"name": "Wall", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "size": [12, 3, 1]}]},
        {"name": "Walker", "position": )" +
           agentAt + R"(, "components": [{"type": "NavMeshAgent", "radius": 0.4)" + agentFields + R"(}]}
    ]})";
}

class NavAgents : public EngineTest {
protected:
    NavMeshAgent* Agent() { return Get<NavMeshAgent>("Walker"); }
    Vec3 At() { return Object("Walker")->GetTransform().Position(); }
};

TEST_F(NavAgents, ReachesAPointBehindAnObstacleByWalkingAroundIt) {
    LoadScene(Field("[1, 0, -8]"));
    ASSERT_TRUE(NavMesh::HasMesh());
    ASSERT_TRUE(Agent()->IsOnNavMesh());
    ASSERT_TRUE(Agent()->SetDestination({1, 0, 8}));
    float widest = 0;
    bool crossedTheWall = false;
    for (int i = 0; i < 60 * 12 && Agent()->HasPath(); ++i) {
        Frames(1);
        Vec3 p = At();
        widest = std::max(widest, std::fabs(p.x));
        if (std::fabs(p.z) < 0.5f + 0.4f && std::fabs(p.x) < 6 + 0.4f) crossedTheWall = true;
    }
    EXPECT_FALSE(Agent()->HasPath()) << "arrived";
    EXPECT_LT(Vec3::Distance(At(), {1, 0, 8}), 0.2f);
    EXPECT_GT(widest, 6.2f) << "went round the end of the wall";
    EXPECT_FALSE(crossedTheWall);
    EXPECT_EQ(Agent()->PathStatus(), NavMeshPathStatus::Complete);
    Seconds(0.5);
    EXPECT_LT(Agent()->Velocity().Length(), 0.05f) << "and stands there";
    EXPECT_LT(Vec3::Distance(At(), {1, 0, 8}), 0.2f);
}

// A destination set again every frame as its target moves (a hunter after a walking player)
// carries the path's end along while it can; whatever way the target goes, the agent must keep
// off the wall and end where the target stopped.
TEST_F(NavAgents, FollowsADestinationSetEveryFrameWhereverItsTargetGoes) {
    struct Case {
        const char* what;
        Vec3 from, to;    // the target walks from one to the other at a steady pace
        float seconds;    // taking this long
        float stepEvery;  // 0: smoothly; else it jumps by this many seconds' worth at once
    } cases[] = {
        {"along the far side of the wall", {-4, 0, 8}, {4, 0, 8}, 10, 0},
        {"from this side through the wall to the far side", {3, 0, -6}, {3, 0, 6}, 6, 0},
        {"round the end of the wall, in jumps", {-10, 0, -8}, {-10, 0, 8}, 8, 1.5f},
        {"away faster than the agent walks", {8, 0, -8}, {8, 0, 12}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadScene(Field("[1, 0, -8]"));
        ASSERT_TRUE(Agent()->IsOnNavMesh());
        bool crossedTheWall = false;
        const int walking = static_cast<int>(c.seconds * 60), frames = walking + 60 * 12;
        for (int i = 0; i < frames; ++i) {
            float t = std::min(1.0f, static_cast<float>(i) / static_cast<float>(walking));
            if (c.stepEvery > 0 && i < walking) t = std::min(1.0f, std::floor(t * c.seconds / c.stepEvery) * c.stepEvery / c.seconds);
            if (i <= walking) {
                ASSERT_TRUE(Agent()->SetDestination(c.from + (c.to - c.from) * t));
            }
            Frames(1);
            const Vec3 p = At();
            if (std::fabs(p.z) < 0.5f + 0.3f && std::fabs(p.x) < 6 + 0.3f) crossedTheWall = true;
            if (i > walking && !Agent()->HasPath()) break;
        }
        EXPECT_FALSE(crossedTheWall);
        EXPECT_FALSE(Agent()->HasPath()) << "arrived";
        EXPECT_LT(Vec3::Distance(At(), c.to), 0.3f);
    }
}

TEST_F(NavAgents, StopsShortByTheStoppingDistanceAndFacesWhereItWalks) {
    LoadScene(Field("[8, 0, -8]", R"(, "stoppingDistance": 2)"));
    ASSERT_TRUE(Agent()->SetDestination({8, 0, 8}));
    Seconds(1);
    EXPECT_GT(Object("Walker")->GetTransform().Forward().z, 0.95f) << "turned to face +z";
    Seconds(8);
    EXPECT_FALSE(Agent()->HasPath());
    float left = Vec3::Distance(At(), {8, 0, 8});
    EXPECT_GT(left, 1.5f);
    EXPECT_LT(left, 2.5f);
}

TEST_F(NavAgents, AgentOffTheMeshIsNotOnItAndIsRefusedUntilWarpedOnto) {
    LoadScene(Field("[0, 0, 100]"));
    NavMeshAgent* a = Agent();
    EXPECT_FALSE(a->IsOnNavMesh());
    EXPECT_FALSE(a->SetDestination({0, 0, 8}));
    EXPECT_FALSE(a->SetDestination({0, 0, 8}));
    EXPECT_EQ(a->RefusedDestinations(), 2);
    EXPECT_EQ(a->PathStatus(), NavMeshPathStatus::Invalid);
    int lines = 0;
    for (const auto& l : engine->GetLog().Lines()) lines += l.find("SetDestination refused") != std::string::npos;
    EXPECT_EQ(lines, 1) << "logged once per agent";
    Seconds(1);
    EXPECT_EQ(At(), (Vec3{0, 0, 100})) << "an agent off the mesh does not move";

    EXPECT_FALSE(a->Warp({0, 20, -8})) << "far above the mesh";
    EXPECT_TRUE(a->Warp({3, 0.3f, -8}));
    EXPECT_TRUE(a->IsOnNavMesh());
    EXPECT_NEAR(At().y, 0, 0.15f) << "put down onto the mesh";
    EXPECT_TRUE(a->SetDestination({3, 0, -4}));
}

TEST_F(NavAgents, DestinationsFarFromTheMeshAreRefusedAndTheOldOneKept) {
    LoadScene(Field("[8, 0, -8]"));
    NavMeshAgent* a = Agent();
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    EXPECT_FALSE(a->SetDestination({8, 30, 0})) << "high above";
    EXPECT_FALSE(a->SetDestination({80, 0, 0})) << "outside the ground";
    EXPECT_EQ(a->RefusedDestinations(), 2);
    EXPECT_NEAR(a->Destination().z, 0, 1e-3f);
    Seconds(5);
    EXPECT_LT(Vec3::Distance(At(), {8, 0, 0}), 0.2f) << "still went where it was sent";
}

TEST_F(NavAgents, StoppedKeepsTheDestinationAndResumesIt) {
    LoadScene(Field("[8, 0, -10]"));
    NavMeshAgent* a = Agent();
    ASSERT_TRUE(a->SetDestination({8, 0, 10}));
    Seconds(1);
    a->Stop();
    Seconds(1);  // slows down to a stand
    Vec3 stoppedAt = At();
    Seconds(1);
    EXPECT_LT(Vec3::Distance(At(), stoppedAt), 0.01f);
    EXPECT_TRUE(a->HasPath());
    EXPECT_NEAR(a->Destination().z, 10, 1e-3f);
    EXPECT_GT(a->RemainingDistance(), 10);
    a->Resume();
    Seconds(8);
    EXPECT_LT(Vec3::Distance(At(), {8, 0, 10}), 0.2f);
}

TEST_F(NavAgents, MovingTheObjectByTransformTeleportsTheAgent) {
    LoadScene(Field("[8, 0, -8]"));
    ASSERT_TRUE(Agent()->SetDestination({8, 0, -4}));
    Frames(2);
    Object("Walker")->GetTransform().SetPosition({-8, 0, 8});
    Frames(1);
    EXPECT_LT(Vec3::Distance(At(), {-8, 0, 8}), 0.2f);
    EXPECT_TRUE(Agent()->HasPath()) << "keeps its destination from there";
    Object("Walker")->GetTransform().SetPosition({0, 0, 60});
    Frames(1);
    EXPECT_FALSE(Agent()->IsOnNavMesh()) << "put off the mesh";
}

TEST_F(NavAgents, SceneWithoutASurfaceHasNoMesh) {
    LoadScene(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
        {"name": "Walker", "components": [{"type": "NavMeshAgent"}]}
    ]})");
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_FALSE(Agent()->IsOnNavMesh());
    Vec3 found;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, found, 2));
}

TEST_F(NavAgents, SamplePositionFindsTheNearestWalkablePoint) {
    LoadScene(Field("[8, 0, -8]"));
    Vec3 found;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 1, 0}, found, 3)) << "inside the wall: the nearest point beside it";
    EXPECT_GT(std::fabs(found.z), 0.5f + 0.3f);
    EXPECT_NEAR(found.y, 0, 0.15f);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 40}, found, 3));
}

// Each destination is the nearest point of the mesh it is set on, whatever was asked before it:
// a target inside the wall lands beside it, one on open ground stays where it is, and the same
// target on a mesh without the wall stays where it is too.
TEST_F(NavAgents, EachDestinationIsTheNearestPointOfTheMeshItIsSetOn) {
    const Vec3 inWall{0, 1, 0}, open{8, 0, 8};
    auto landsBesideTheWall = [&] {
        return Agent()->SetDestination(inWall) && std::fabs(Agent()->Destination().z) > 0.5f + 0.3f;
    };
    auto staysAt = [&](Vec3 target) {
        const Vec3 d = Agent()->Destination();
        return std::hypot(d.x - target.x, d.z - target.z) < 0.1f;
    };
    LoadScene(Field("[1, 0, -8]"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(landsBesideTheWall());
        ASSERT_TRUE(Agent()->SetDestination(open));
        EXPECT_TRUE(staysAt(open));
        Frames(1);
    }
    EXPECT_TRUE(landsBesideTheWall());
    LoadScene(R"({"objects": [
        {"name": "Surface", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4, "cellSize": 0.2, "tileSize": 64}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
        {"name": "Walker", "position": [1, 0, -8], "components": [{"type": "NavMeshAgent", "radius": 0.4}]}
    ]})");
    ASSERT_TRUE(Agent()->SetDestination(inWall)) << "no wall here";
    EXPECT_TRUE(staysAt(inWall));
    Seconds(4);
    EXPECT_LT(std::hypot(At().x - inWall.x, At().z - inWall.z), 0.3f) << "and walks there";
}

}  // namespace
}  // namespace nw::test
