// What the shadow pass is given to draw: of a slot's casters, those the shadowed light can reach,
// gathered without GL from a real scene.
#include "engine/render/scene_collector.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/engine_fixture.h"

namespace nw::test {
namespace {

// A camera at the origin looking along +z and cubes straight ahead at 3, 12, 25 and 60 m; the
// one at 8 m casts no shadow. The lamp's place, range and kind come from each case.
std::string Scene(float lampZ, float range, const char* kind, bool shadows) {
    std::string cubes;
    for (const char* z : {"3", "8", "12", "25", "60"}) {
        const bool casts = std::string(z) != "8";
        cubes += R"(, {"name": "Cube)" + std::string(z) + R"(", "position": [0, 0, )" + z +
                 R"(], "components": [{"type": "MeshRenderer", "mesh": "cube", "castShadows": )" +
                 (casts ? "true" : "false") + "}]}";
    }
    return R"({"objects": [
  {"name": "Eye", "components": [{"type": "Camera", "farClipPlane": 100}]},
  {"name": "Lamp", "position": [0, 1, )" +
           std::to_string(lampZ) + R"(], "components": [{"type": "Light", "lightType": ")" + kind +
           R"(", "range": )" + std::to_string(range) + R"(, "spotAngle": 60, "shadows": )" +
           (shadows ? "true" : "false") + "}]}" + cubes + "]}";
}

class ShadowCasters : public EngineTest {};

TEST_F(ShadowCasters, AreTheCastersWithinTheShadowedLightsReach) {
    struct Case {
        const char* name;
        float lampZ, range;
        const char* kind;
        bool lampShadows, shadowsOn;
        int expected;  // of the four casters, nearest first
    };
    // The bound is the lamp's distance from the eye plus its range plus 5 m for a crown's reach.
    const Case cases[] = {
        {"a flashlight at the eye reaches the near two", 0, 8, "Spot", true, true, 2},
        {"a longer beam reaches one more", 0, 21, "Spot", true, true, 3},
        {"a lamp out in the wood counts from its own place", 50, 8, "Spot", true, true, 4},
        {"shadows off in the settings", 0, 21, "Spot", true, false, 0},
        {"a lamp that casts no shadow", 0, 21, "Spot", false, true, 0},
        {"a point light casts none", 0, 21, "Point", true, true, 0},
    };
    const MeshCatalog catalog(MeshDefinitions());
    const int slot = catalog.Slot("cube", 0);
    ASSERT_GE(slot, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene(Scene(c.lampZ, c.range, c.kind, c.lampShadows));
        Frames(1);  // the visibility pass marks what the camera sees
        SceneCollector collector(catalog, engine->GetLog());
        ViewSetup view;
        ASSERT_TRUE(collector.PickCamera(engine->GetWorld(), 16.0f / 9.0f, view));
        collector.CollectInstances(engine->GetWorld(), engine->GetAssets(), nullptr, view, 1);
        collector.CollectLights(engine->GetWorld(), view, 4, c.shadowsOn);
        EXPECT_EQ(collector.Casters(slot), 4);
        EXPECT_EQ(collector.Count(slot), 5);
        EXPECT_EQ(collector.ShadowCasters(slot), c.expected);
        // What the shadow pass draws is the casters' first ones: the cube that casts none stays out.
        const auto& packed = collector.Packed();
        const size_t first = collector.Offset(slot) / sizeof(InstanceData);
        for (int i = 0; i < collector.ShadowCasters(slot); ++i) {
            EXPECT_NE(packed[first + static_cast<size_t>(i)].model[14], 8.0f) << "instance " << i;
        }
    }
}

}  // namespace
}  // namespace nw::test
