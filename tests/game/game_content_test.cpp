// The content the game registers at start-up: every mesh builds a well-formed triangle list at
// each of its levels, and the figure's rig passes the animation module's checks.
#include <gtest/gtest.h>

#include "engine/animation/rig.h"
#include "engine/render/mesh_definitions.h"
#include "game/game_types.h"

namespace nw::test {
namespace {

TEST(GameContent, EveryMeshLevelBuildsTrianglesWithinItsVertices) {
    RegisterGameTypes();
    ASSERT_GT(MeshDefinitions().Size(), 0u);
    for (const std::string& name : MeshDefinitions().Names()) {
        const MeshDefinition& d = *MeshDefinitions().Find(name);
        EXPECT_FALSE(d.levels.empty()) << name;
        for (size_t level = 0; level < d.levels.size(); ++level) {
            SCOPED_TRACE(name + " level " + std::to_string(level));
            MeshData m;
            d.levels[level].build(m);
            ASSERT_FALSE(m.indices.empty());
            EXPECT_EQ(m.indices.size() % 3, 0u);
            for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
            // Levels hand over outwards: each ends further than the one before.
            if (level > 0) {
                EXPECT_GT(d.levels[level].until, d.levels[level - 1].until);
            }
        }
    }
}

TEST(GameContent, TheFigureRigIsRegisteredAndWellFormed) {
    RegisterGameTypes();
    const anim::Rig* figure = Rigs().Find("figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(anim::RigProblem(*figure), "");
    ASSERT_TRUE(figure->makeMotion);
    EXPECT_NE(figure->makeMotion(), nullptr);
}

}  // namespace
}  // namespace nw::test
