// The drawing benchmark's pieces: trees planted where the seeded generator says, in draw order
// x, z, radius (mirrored in z on request, the trunk's girth on a part); the camera at frame n on the circle at angle speed x (n / 60) / radius, looking
// along its motion; and the report line's median and mean frame rate.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/bench/bench_render_forest.h"
#include "game/bench/bench_render_path.h"
#include "game/bench/bench_render_report.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class BenchRender : public EngineTest {
protected:
    BenchRender() : EngineTest(NW_GAME_DIR) {}
};

struct PlantingCase {
    const char* name;
    const char* extra;     // more fields of the forest
    const char* tmpl;
    bool flipZ;
    const char* trunkPart;  // the child scaled by the radius, or nullptr
};

TEST_F(BenchRender, PlantsEachTreeFromThreeDrawsOfTheSeededGenerator) {
    const PlantingCase cases[] = {
        {"as drawn", "", "tree", false, nullptr},
        {"mirrored, girth on the trunk", R"(, "flipZ": true, "trunkPart": "Trunk")", "bench_tree", true, "Trunk"},
    };
    for (const PlantingCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene(std::string(R"({"objects": [{"name": "Trees", "position": [10, 0, -20], "components": [
            {"type": "BenchRenderForest", "seed": 1337, "treeTemplate": ")") +
                  c.tmpl + R"(", "treeCount": 5, "size": 300)" + c.extra + "}]}]}");
        auto* forest = Get<BenchRenderForest>("Trees");
        ASSERT_EQ(forest->treesPlanted, 5);
        // The generator written out again in 64-bit arithmetic, reduced mod 2^32 by hand.
        uint64_t state = 1337;
        auto draw = [&] {
            state = (state * 1664525ull + 1013904223ull) % 4294967296ull;
            return static_cast<double>(state >> 8) / 16777216.0;
        };
        const auto trees = Object("Trees")->Children();
        ASSERT_EQ(trees.size(), 5u);
        for (GameObject* tree : trees) {
            const Transform* t = &tree->GetTransform();
            const double x = 10 - 150 + 300 * draw(), dz = -150 + 300 * draw(), r = 0.3 + 0.2 * draw();
            EXPECT_NEAR(t->Position().x, x, 1e-3);
            EXPECT_NEAR(t->Position().z, -20 + (c.flipZ ? -dz : dz), 1e-3);
            ASSERT_NE(t->GetGameObject().GetComponent<CapsuleCollider>(), nullptr);
            EXPECT_NEAR(t->GetGameObject().GetComponent<CapsuleCollider>()->radius, r, 1e-5);
            if (!c.trunkPart) continue;
            const GameObject* trunk = tree->FindChild(c.trunkPart);
            ASSERT_NE(trunk, nullptr);
            EXPECT_NEAR(trunk->GetTransform().LossyScale().x, r, 1e-5);
            EXPECT_NEAR(trunk->GetTransform().LossyScale().y, 1, 1e-6);
            EXPECT_NEAR(trunk->GetTransform().LossyScale().z, r, 1e-5);
        }
    }
}

TEST_F(BenchRender, ATrunkPartTheTemplateLacksIsReportedAndPlantsNoMore) {
    LoadScene(R"({"objects": [{"name": "Trees", "components": [
        {"type": "BenchRenderForest", "treeTemplate": "bench_tree", "treeCount": 5, "trunkPart": "Stem"}]}]})");
    EXPECT_EQ(Get<BenchRenderForest>("Trees")->treesPlanted, 0);
    EXPECT_TRUE(engine->GetLog().Contains("BenchRenderForest, field trunkPart"));
}

TEST_F(BenchRender, TheCameraWalksTheCircleByFrameCountLookingAlongItsMotion) {
    for (float speed : {3.0f, -3.0f}) {
        SCOPED_TRACE(speed);
        LoadScene(std::string(R"({"objects": [{"name": "Eye", "components": [
            {"type": "BenchRenderPath", "radius": 40, "height": 1.7, "speed": )") +
                  std::to_string(speed) + R"(, "framesPerSecond": 60}]}]})");
        engine->SetFrameStep(1.0 / 7.0);  // a slow machine: the path must not care
        for (int frames : {1, 10, 200}) {
            Frames(frames);
            const int n = Time::FrameCount();
            const float angle = speed * (static_cast<float>(n) / 60.0f) / 40.0f;
            const Transform& t = Object("Eye")->GetTransform();
            EXPECT_NEAR(t.Position().x, 40 * std::cos(angle), 1e-3) << n;
            EXPECT_NEAR(t.Position().y, 1.7f, 1e-5) << n;
            EXPECT_NEAR(t.Position().z, 40 * std::sin(angle), 1e-3) << n;
            // The motion's direction: the derivative of the position over the angle, times the
            // angle's own direction of travel.
            const float along = speed > 0 ? 1.0f : -1.0f;
            EXPECT_NEAR(t.Forward().x, -std::sin(angle) * along, 1e-4) << n;
            EXPECT_NEAR(t.Forward().z, std::cos(angle) * along, 1e-4) << n;
        }
    }
}

TEST(BenchRenderReportLine, GivesTheMedianAndTheMeanFrameRate) {
    // Median of an even count is the mean of the middle two; 4 frames in 100 ms are 40 fps.
    EXPECT_EQ(BenchRenderReport::Line("bench-render", {40, 10, 30, 20}, 1280, 720, 14),
              "bench-render: 4 frames at 1280x720, median 25.00 ms, mean 40.0 fps, 14 draw calls");
    EXPECT_EQ(BenchRenderReport::Line("b", {5, 1, 3}, 64, 48, 0), "b: 3 frames at 64x48, median 3.00 ms, mean 333.3 fps, 0 draw calls");
}

}  // namespace
}  // namespace nw::test
