// How agents keep clear of each other (NavMeshAgent.obstacleAvoidanceType): two agents walking
// head-on along one line cross through each other without avoidance and step round each other
// with any of the presets, whether the scene or the game at run time chose it; and an agent
// without avoidance walks exactly the path it would with the crowd's full query range.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/navigation/crowd_settings.h"
#include "engine/navigation/navigation_world.h"
#include "platform/navigation.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr float kRadius = 0.4f;

// 30 x 30 m of open ground (top at y = 0) with a 12 m wall across its middle at z = 0; East
// starts at +x and heads for -x, West the other way, along one line clear of the wall.
std::string Crossing(const std::string& avoidance) {
    const std::string agent = R"("components": [{"type": "NavMeshAgent", "radius": 0.4, "obstacleAvoidanceType": ")" +
                              avoidance + R"("}]})";
    return R"({"objects": [
        {"name": "Surface", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4, "cellSize": 0.2, "tileSize": 64}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [30, 1, 30]}]},
        {"name": "Wall", "position": [0, 1.5, 0], "components": [{"type": "BoxCollider", "size": [12, 3, 1]}]},
        {"name": "East", "position": [8, 0, -8], )" +
           agent + R"(,
        {"name": "West", "position": [-8, 0, -8], )" +
           agent + R"(
    ]})";
}

class Avoidance : public EngineTest {};

TEST_F(Avoidance, AgentsWithoutItWalkThroughEachOtherAndWithItStepRound) {
    struct Case {
        const char* inScene;
        // Set on both agents before they start walking; nullptr keeps the scene's.
        const ObstacleAvoidanceType* atRunTime;
        bool keepsApart;
    };
    static constexpr ObstacleAvoidanceType kNone = ObstacleAvoidanceType::NoObstacleAvoidance;
    static constexpr ObstacleAvoidanceType kMed = ObstacleAvoidanceType::MedQualityObstacleAvoidance;
    const Case cases[] = {
        {"NoObstacleAvoidance", nullptr, false},
        {"LowQualityObstacleAvoidance", nullptr, true},
        {"MedQualityObstacleAvoidance", nullptr, true},
        {"GoodQualityObstacleAvoidance", nullptr, true},
        {"HighQualityObstacleAvoidance", nullptr, true},
        {"HighQualityObstacleAvoidance", &kNone, false},
        {"NoObstacleAvoidance", &kMed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inScene) + (c.atRunTime ? ", changed at run time" : ""));
        LoadScene(Crossing(c.inScene));
        auto* east = Get<NavMeshAgent>("East");
        auto* west = Get<NavMeshAgent>("West");
        ASSERT_TRUE(east && west && east->IsOnNavMesh() && west->IsOnNavMesh());
        Frames(1);
        if (c.atRunTime) east->obstacleAvoidanceType = west->obstacleAvoidanceType = *c.atRunTime;
        ASSERT_TRUE(east->SetDestination({-8, 0, -8}));
        ASSERT_TRUE(west->SetDestination({8, 0, -8}));
        float closest = 1e9f;
        for (int i = 0; i < 60 * 15 && (east->HasPath() || west->HasPath()); ++i) {
            Frames(1);
            Vec3 between = Object("East")->GetTransform().Position() - Object("West")->GetTransform().Position();
            between.y = 0;
            closest = std::min(closest, between.Length());
        }
        EXPECT_FALSE(east->HasPath() || west->HasPath()) << "both arrived";
        if (c.keepsApart) {
            EXPECT_GT(closest, 1.5f * kRadius) << "they stepped round each other";
        } else {
            EXPECT_LT(closest, 0.5f * kRadius) << "they walked through each other";
        }
    }
}

// The crowd driven directly with one agent, to compare the reach an agent without avoidance
// is given with the full reach of the presets.
struct LoneWalk {
    dtCrowd* crowd = dtAllocCrowd();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    ~LoneWalk() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }
    // The agent's positions, frame by frame, from `from` to `to`.
    std::vector<Vec3> Walk(const dtNavMesh& mesh, const dtCrowdAgentParams& params, Vec3 from, Vec3 to) {
        std::vector<Vec3> path;
        if (dtStatusFailed(query->init(&mesh, 2048)) ||
            !crowd->init(4, CrowdMaxRadius(kRadius), const_cast<dtNavMesh*>(&mesh))) {
            return path;
        }
        ConfigureAvoidance(*crowd);
        const float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z}, reach[3] = {1, 1.5f, 1};
        const int index = crowd->addAgent(start, &params);
        float target[3];
        dtPolyRef ref = 0;
        if (index < 0 || dtStatusFailed(query->findNearestPoly(end, reach, crowd->getFilter(0), &ref, target)) ||
            !crowd->requestMoveTarget(index, ref, target)) {
            return path;
        }
        for (int i = 0; i < 60 * 12; ++i) {
            crowd->update(1.0f / 60, nullptr);
            const float* p = crowd->getAgent(index)->npos;
            path.push_back({p[0], p[1], p[2]});
        }
        return path;
    }
};

TEST_F(Avoidance, WithoutItAnAgentAloneWalksTheSamePathAsWithTheFullQueryRange) {
    LoadScene(Crossing("NoObstacleAvoidance"));
    const dtNavMesh* mesh = simulation.navigation->World().DetourMesh();
    ASSERT_NE(mesh, nullptr);
    const dtCrowdAgentParams none = CrowdAgentParams(3.5f, 8, kRadius, 2, ObstacleAvoidanceType::NoObstacleAvoidance);
    const dtCrowdAgentParams preset = CrowdAgentParams(3.5f, 8, kRadius, 2, ObstacleAvoidanceType::HighQualityObstacleAvoidance);
    ASSERT_LT(none.collisionQueryRange, preset.collisionQueryRange) << "the reach is what is compared";
    dtCrowdAgentParams wide = none;
    wide.collisionQueryRange = preset.collisionQueryRange;
    // Round the end of the wall, so the walls near the agent are many and change as it goes.
    const Vec3 from{1, 0, -8}, to{1, 0, 8};
    const std::vector<Vec3> shrunk = LoneWalk().Walk(*mesh, none, from, to);
    const std::vector<Vec3> full = LoneWalk().Walk(*mesh, wide, from, to);
    ASSERT_FALSE(shrunk.empty());
    ASSERT_EQ(shrunk.size(), full.size());
    EXPECT_LT(Vec3::Distance(shrunk.back(), to), 0.5f) << "it went round the wall";
    for (size_t i = 0; i < shrunk.size(); ++i) {
        ASSERT_EQ(std::memcmp(&shrunk[i], &full[i], sizeof(Vec3)), 0) << "frame " << i;
    }
}

}  // namespace
}  // namespace nw::test
