// What the passes are given to draw, gathered without GL from a real scene: of a slot's casters,
// those inside the shadowed light's view for the shadow map; the copies the lamp reaches, first,
// apart from those it cannot.
#include "engine/render/scene_collector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace nw::test {
namespace {

// A camera at the origin looking along +z and cubes straight ahead at 3, 12, 25 and 60 m; the
// one at 8 m casts no shadow. The lamp's place, turn, range and kind come from each case.
std::string Scene(float lampZ, float lampYaw, float range, const char* kind, bool shadows) {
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
           std::to_string(lampZ) + R"(], "rotation": [0, )" + std::to_string(lampYaw) + R"(, 0], "components": [{"type": "Light", "lightType": ")" + kind +
           R"(", "range": )" + std::to_string(range) + R"(, "spotAngle": 60, "shadows": )" +
           (shadows ? "true" : "false") + "}]}" + cubes + "]}";
}

class ShadowCasters : public EngineTest {};

TEST_F(ShadowCasters, AreTheCastersInsideTheShadowedLightsView) {
    struct Case {
        const char* name;
        float lampZ, lampYaw, range;
        const char* kind;
        bool lampShadows, shadowsOn;
        std::vector<float> expected;  // the casters' z drawn into the map, nearest the eye first
        int reached;                  // how many copies, listed first, the lamp reaches
        std::vector<float> copies;    // every copy's z: what the lamp reaches, then the rest
    };
    // A unit cube's bounds reach 0.87 m from its centre, and 0.5 m more for the wind. The lamp's
    // light spills out to twice its half angle of 30 degrees.
    const Case cases[] = {
        {"a flashlight at the eye reaches the nearest", 0, 0, 8, "Spot", true, true, {3}, 2, {3, 8, 12, 25, 60}},
        {"a longer beam reaches one more", 0, 0, 21, "Spot", true, true, {3, 12}, 3, {3, 8, 12, 25, 60}},
        {"a cube's bounds reaching into the range count", 0, 0, 23.7f, "Spot", true, true, {3, 12, 25}, 4,
         {3, 8, 12, 25, 60}},
        {"a lamp out in the wood sees only what stands before it", 50, 0, 12, "Spot", true, true, {60}, 1,
         {60, 3, 8, 12, 25}},
        {"a lamp turned back sees none of them", 0, 180, 70, "Spot", true, true, {}, 0, {3, 8, 12, 25, 60}},
        {"shadows off in the settings", 0, 0, 21, "Spot", true, false, {}, 5, {3, 8, 12, 25, 60}},
        {"a lamp that casts no shadow", 0, 0, 21, "Spot", false, true, {}, 5, {3, 8, 12, 25, 60}},
        {"a point light casts none", 0, 0, 21, "Point", true, true, {}, 5, {3, 8, 12, 25, 60}},
    };
    const MeshCatalog catalog(MeshDefinitions());
    const int slot = catalog.Slot("cube", 0);
    ASSERT_GE(slot, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene(Scene(c.lampZ, c.lampYaw, c.range, c.kind, c.lampShadows));
        Frames(1);  // the visibility pass marks what the camera sees
        SceneCollector collector(catalog, engine->GetLog());
        ViewSetup view;
        ASSERT_TRUE(collector.PickCamera(engine->GetWorld(), 16.0f / 9.0f, view));
        // Twice, as frames do: the second gathering must not pile onto the first.
        for (int round = 0; round < 2; ++round) {
            collector.CollectLights(engine->GetWorld(), view, 4, c.shadowsOn);
            collector.CollectInstances(engine->GetWorld(), engine->GetAssets(), nullptr, view, 1);
            EXPECT_EQ(collector.Casters(slot), 4);
            ASSERT_EQ(collector.Count(slot), 5);
            EXPECT_EQ(collector.LampLit(slot), c.reached);
            const auto& packed = collector.Packed();
            const size_t copies = collector.Offset(slot) / sizeof(InstanceData);
            for (size_t i = 0; i < c.copies.size(); ++i) {
                EXPECT_EQ(packed[copies + i].model[14], c.copies[i]) << "copy " << i;
            }
            ASSERT_EQ(collector.ShadowCasters(slot), static_cast<int>(c.expected.size()));
            const size_t first = collector.ShadowOffset(slot) / sizeof(InstanceData);
            ASSERT_LE(first + c.expected.size(), packed.size());
            for (size_t i = 0; i < c.expected.size(); ++i) {
                EXPECT_EQ(packed[first + i].model[14], c.expected[i]) << "caster " << i;
            }
        }
    }
}

// The game's materials, one of which glows.
class GlowingCopies : public EngineTest {
protected:
    GlowingCopies() : EngineTest(NW_GAME_DIR) {}
};

// A slot is drawn with the glowing rim only while one of its copies has an emission colour.
TEST_F(GlowingCopies, MakeTheirSlotGlowAndOnlyThey) {
    const MeshCatalog catalog(MeshDefinitions());
    const int slot = catalog.Slot("cube", 0);
    ASSERT_GE(slot, 0);
    for (const char* material : {"stone", "zovozevadu skin"}) {
        SCOPED_TRACE(material);
        LoadScene(std::string(R"({"objects": [{"name": "Eye", "components": [{"type": "Camera"}]},
            {"name": "Plain", "position": [0, 0, 4], "components": [{"type": "MeshRenderer", "mesh": "cube"}]},
            {"name": "Cube", "position": [1, 0, 5], "components": [{"type": "MeshRenderer", "mesh": "cube",
             "material": ")") + material + R"("}]}]})");
        Frames(1);
        SceneCollector collector(catalog, engine->GetLog());
        ViewSetup view;
        ASSERT_TRUE(collector.PickCamera(engine->GetWorld(), 16.0f / 9.0f, view));
        collector.CollectLights(engine->GetWorld(), view, 4, true);
        collector.CollectInstances(engine->GetWorld(), engine->GetAssets(), nullptr, view, 1);
        ASSERT_EQ(collector.Count(slot), 2);
        EXPECT_EQ(collector.Glows(slot), std::string(material) == "zovozevadu skin");
    }
}

// At a short draw distance the fog ends where the farthest mesh stops being drawn, so the wood
// fades out instead of ending in clear air; details on the ground and meshes drawn at any
// distance do not hold it in.
TEST(FogEnd, StaysWithinTheFarthestDrawnMesh) {
    NamedRegistry<MeshDefinition> meshes;
    MeshDefinition tree;
    tree.levels = {{nullptr, 20}, {nullptr, 80}};
    meshes.Register("tree", tree);
    MeshDefinition grass;
    grass.levels = {{nullptr, 300}};
    grass.terrainDetail = true;
    meshes.Register("grass", grass);
    MeshDefinition rock;
    rock.levels = {{nullptr, kDrawnAtAnyDistance}};
    meshes.Register("rock", rock);
    NamedRegistry<MeshDefinition> endless;
    endless.Register("rock", rock);
    struct Case {
        const char* name;
        const NamedRegistry<MeshDefinition>* registry;
        float bias, fogStart, fogEnd, expected;
    };
    const Case cases[] = {
        {"the lowest draw distance pulls the fog in", &meshes, 0.5f, 8, 75, 40},
        {"the default leaves it", &meshes, 2, 8, 75, 75},
        {"exactly at the fog's end", &meshes, 75.0f / 80.0f, 8, 75, 75},
        {"a metre of fog at the least", &meshes, 0.05f, 8, 75, 9},
        {"nothing that ends", &endless, 0.5f, 8, 75, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshCatalog catalog(*c.registry);
        Log log;
        SceneCollector collector(catalog, log);
        World world;
        AssetLibrary assets;
        collector.CollectInstances(world, assets, nullptr, ViewSetup{}, c.bias);
        EXPECT_FLOAT_EQ(collector.FogEndWithinDrawnDistance(c.fogStart, c.fogEnd), c.expected);
    }
}

}  // namespace
}  // namespace nw::test
