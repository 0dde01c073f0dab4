// The benchmark grove: a fixed-seed scatter of trunks over a rectangle, with the count, girth,
// spacing and clear circles it is asked for, the same on every run whatever the run's seed, and
// trunks that really block rays and walkers at their drawn radius.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/bench/bench_grove.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Plants groves of trunks from a template and measures what stands there: positions, girths,
// spacing, and how rays and the navigation mesh meet the trunks. The fixture registers a trunk
// template, LoadGrove loads a scene whose BenchGrove plants copies of it as its children, and
// Trunks() reads those children back as plain positions and radii. The template has to be in place
// before LoadGrove, because the trees are already counted straight after loading, before a frame
// is stepped.
struct Trunk {
    Vec3 position;
    float radius;
};

class BenchGroveScatter : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The centre is raised by half the height of 8, so the capsule's foot is at the object's
        // origin, on the ground.
        UseTrunk(R"({"type": "CapsuleCollider", "radius": 0.4, "height": 8, "center": [0, 4, 0]})");
    }
    // The trunk template with these components (JSON text).
    void UseTrunk(const std::string& components) {
        Value v;
        std::string error;
        ASSERT_TRUE(ParseValue(R"({"name": "Trunk", "tag": "Wood", "components": [)" + components + "]}", v, error))
            << error;
        // Registering the same name again must replace the template: the box trunk test does so
        // after SetUp has added the capsule.
        engine->GetAssets().AddTemplate("trunk", v);
    }
    // A 40 x 30 m grove centred on (100, 0, -50) with `fields` added to its BenchGrove.
    void LoadGrove(const std::string& fields) {
        // The fields follow the margin, so they must begin with a comma. They may repeat a key
        // given before them, such as margin, and the tests count on the later value winning. The
        // ground box is 1 m thick and centred at -0.5, which puts its top at y = 0.
        LoadScene(R"({"objects": [
          {"name": "Ground", "position": [100, -0.5, -50], "components": [{"type": "BoxCollider", "size": [40, 1, 30]}]},
          {"name": "Grove", "position": [100, 0, -50], "components": [
            {"type": "BenchGrove", "treeTemplate": "trunk", "width": 40, "depth": 30, "margin": 2)" +
                  fields + R"(},
            {"type": "NavMeshSurface", "agentRadius": 0.3, "cellSize": 0.1}]}
        ]})");
    }
    std::vector<Trunk> Trunks() {
        std::vector<Trunk> out;
        GameObject* grove = Object("Grove");
        if (!grove) return out;
        for (GameObject* t : grove->Children()) {
            auto* c = t->GetComponent<CapsuleCollider>();
            // A child without a capsule still gets an entry, with radius -1, so the list's size is
            // the number of children. The order is that of the children, which the seed test
            // relies on when it compares by index.
            out.push_back({t->GetTransform().Position(), c ? c->radius : -1});
        }
        return out;
    }
    BenchGrove* Grove() { return Get<BenchGrove>("Grove"); }
    // Searches the whole log, including lines from earlier loads in the same test, so a message
    // proves something about one load only if no earlier one could have written it.
    bool Logged(const std::string& text) {
        for (const auto& l : engine->GetLog().Lines()) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(BenchGroveScatter, PlantsTheCountInsideTheMarginsAtTheSpacingAndGirthAskedFor) {
    LoadGrove(R"(, "treeCount": 60, "treeSpacing": 2.5, "minRadius": 0.3, "maxRadius": 0.5)");
    std::vector<Trunk> trunks = Trunks();
    ASSERT_EQ(Grove()->treesPlanted, 60);
    ASSERT_EQ(trunks.size(), 60u);
    bool thinSeen = false, thickSeen = false;
    for (size_t i = 0; i < trunks.size(); ++i) {
        const Trunk& t = trunks[i];
        SCOPED_TRACE(i);
        // Half the width of 40 less the margin of 2 leaves 18 m either side of the centre, so x
        // runs from 82 to 118; in the same way z runs from -63 to -37.
        EXPECT_GE(t.position.x, 100 - 20 + 2);
        EXPECT_LE(t.position.x, 100 + 20 - 2);
        EXPECT_GE(t.position.z, -50 - 15 + 2);
        EXPECT_LE(t.position.z, -50 + 15 - 2);
        EXPECT_FLOAT_EQ(t.position.y, 0);
        EXPECT_GE(t.radius, 0.3f);
        EXPECT_LE(t.radius, 0.5f);
        // Thin and thick are the outer quarters of the range from 0.3 to 0.5, so a fixed girth or
        // one drawn from a narrow band fails.
        thinSeen |= t.radius < 0.35f;
        thickSeen |= t.radius > 0.45f;
        // Starting at i + 1 checks each pair once and never a trunk against itself.
        for (size_t j = i + 1; j < trunks.size(); ++j) {
            EXPECT_GE(std::hypot(t.position.x - trunks[j].position.x, t.position.z - trunks[j].position.z), 2.5f)
                << "trunks " << i << " and " << j;
        }
    }
    EXPECT_TRUE(thinSeen && thickSeen) << "the girth is drawn over the whole range";
}

TEST_F(BenchGroveScatter, KeepsTheClearCirclesFree) {
    // A clear circle is written as x, radius, z in world coordinates: the first is 6 m around
    // (100, -50), not around the grove's own origin.
    LoadGrove(R"(, "treeCount": 120, "treeSpacing": 1.5, "keepClear": [[100, 6, -50], [85, 3, -60]])");
    // The full count is still required, so trees that would land in a circle must be placed
    // elsewhere, not dropped.
    ASSERT_EQ(Grove()->treesPlanted, 120);
    for (const Trunk& t : Trunks()) {
        EXPECT_GE(std::hypot(t.position.x - 100, t.position.z + 50), 6.0f);
        EXPECT_GE(std::hypot(t.position.x - 85, t.position.z + 60), 3.0f);
    }
}

TEST_F(BenchGroveScatter, GrowsTheSameWoodForTheSameSeedWhateverTheRunsRandomSource) {
    LoadGrove(R"(, "treeCount": 40, "seed": 7)");
    std::vector<Trunk> first = Trunks();
    // Reseeding and drawing a number leave the engine's random source in another state, which
    // would shift the second grove if it drew from there.
    engine->Reseed(991);
    Random::Range(0, 100);
    LoadGrove(R"(, "treeCount": 40, "seed": 7)");
    std::vector<Trunk> again = Trunks();
    LoadGrove(R"(, "treeCount": 40, "seed": 8)");
    std::vector<Trunk> other = Trunks();
    ASSERT_EQ(first.size(), 40u);
    ASSERT_EQ(again.size(), first.size());
    ASSERT_EQ(other.size(), first.size());
    int moved = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        // Exact equality on purpose: the same seed must repeat the same values, not just close
        // ones.
        EXPECT_EQ(first[i].position, again[i].position) << i;
        EXPECT_EQ(first[i].radius, again[i].radius) << i;
        moved += first[i].position == other[i].position ? 0 : 1;
    }
    EXPECT_GT(moved, 30) << "another seed grows another wood";
}

TEST_F(BenchGroveScatter, ADenserGroveThanFitsStopsShortAndStillKeepsTheSpacing) {
    // 36 x 26 m at 4 m apart holds well under 200 trunks.
    LoadGrove(R"(, "treeCount": 200, "treeSpacing": 4)");
    std::vector<Trunk> trunks = Trunks();
    EXPECT_LT(Grove()->treesPlanted, 200);
    // The lower bound catches a grove that gives up at its first few clashes; how many fit exactly
    // is left open.
    EXPECT_GT(Grove()->treesPlanted, 20);
    // The reported number is what was really planted, not what was asked for.
    EXPECT_EQ(trunks.size(), static_cast<size_t>(Grove()->treesPlanted));
    for (size_t i = 0; i < trunks.size(); ++i) {
        for (size_t j = i + 1; j < trunks.size(); ++j) {
            EXPECT_GE(std::hypot(trunks[i].position.x - trunks[j].position.x,
                                 trunks[i].position.z - trunks[j].position.z),
                      4.0f);
        }
    }
}

TEST_F(BenchGroveScatter, TrunksBlockRaysAtTheirDrawnRadiusAndTheMeshGoesAroundThem) {
    LoadGrove(R"(, "treeCount": 30, "treeSpacing": 3, "minRadius": 0.3, "maxRadius": 0.5)");
    // Steps a frame first, since the checks here go through physics and the navigation mesh and
    // not just the trunks' fields.
    Frames(1);
    ASSERT_TRUE(NavMesh::HasMesh());
    std::vector<Trunk> trunks = Trunks();
    ASSERT_FALSE(trunks.empty());
    for (size_t i = 0; i < trunks.size(); ++i) {
        const Trunk& t = trunks[i];
        SCOPED_TRACE(i);
        // A ray at head height along +x from 1 m before the trunk's axis meets its surface.
        RaycastHit hit;
        // A trunk of radius 0.4 should be hit after 0.6 m. With 3 m between axes and radii up to
        // 0.5, the start point is at least 1.5 m from any other trunk's surface, so the first hit
        // is the trunk meant.
        ASSERT_TRUE(Physics::Raycast(t.position + Vec3{-1, 1.5f, 0}, {1, 0, 0}, hit, 2));
        EXPECT_NEAR(hit.distance, 1 - t.radius, 0.02f);
        // No walkable ground inside a trunk: the nearest mesh point lies outside it.
        Vec3 onMesh;
        ASSERT_TRUE(NavMesh::SamplePosition(t.position, onMesh, 3));
        // Only the trunk's own radius is demanded, without the agent's 0.3 on top, which leaves
        // slack for the mesh's 0.1 m cells.
        EXPECT_GE(std::hypot(onMesh.x - t.position.x, onMesh.z - t.position.z), t.radius);
    }
}

TEST_F(BenchGroveScatter, AuthoringErrorsPlantNothingAndNameTheirField) {
    struct Case {
        const char* fields;
        const char* logged;
    };
    // Each entry overrides one or two fields of an otherwise valid grove. A margin of 15 on both
    // sides uses up the whole depth of 30, although the width of 40 would still have 10 left.
    const std::array<Case, 4> cases{{
        {R"(, "treeTemplate": null)", "field treeTemplate: needs the tree template"},
        {R"(, "treeSpacing": 0)", "field treeSpacing: must be above 0"},
        {R"(, "margin": 15)", "field margin: must leave room inside width and depth"},
        {R"(, "minRadius": 0.6, "maxRadius": 0.5)", "field minRadius: must be above 0 and at most maxRadius"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        LoadGrove(c.fields);
        EXPECT_EQ(Grove()->treesPlanted, 0);
        EXPECT_TRUE(Trunks().empty());
        // The four messages name different fields, so a line left by an earlier case cannot
        // satisfy a later one.
        EXPECT_TRUE(Logged(c.logged));
    }
}

TEST_F(BenchGroveScatter, ATrunkWithoutACapsuleIsPlantedAsItIsAndReportedOnce) {
    // Replaces the capsule template from SetUp, and so has to come before LoadGrove.
    UseTrunk(R"({"type": "BoxCollider", "size": [0.8, 8, 0.8], "center": [0, 4, 0]})");
    LoadGrove(R"(, "treeCount": 10)");
    EXPECT_EQ(Grove()->treesPlanted, 10);
    int lines = 0;
    for (const auto& l : engine->GetLog().Lines()) {
        lines += l.find("the tree carries no CapsuleCollider to size") != std::string::npos ? 1 : 0;
    }
    // One line for the grove; a report per tree would give ten.
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace nw::test
