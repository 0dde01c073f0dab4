// Meshes are the game's content, registered by name before the renderer is made: a registered
// mesh is drawn by its name at the level its distance and the LOD bias give, its traits (a second
// material on its leaves, a collider field scaling its bark) reach the picture, and a name no
// mesh has draws as the fallback and is said once per renderer. In a real window on Xvfb.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh_definitions.h"
#include "engine/render/render_module.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "support/xvfb_server.h"
#include "test_window.h"
#include "tests/support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr int kWidth = 160, kHeight = 90;

MeshBuilder Board(Surface s, float width) {
    return [s, width](MeshData& m) { AddBox(m, {0, 0, 0}, {width, 1, 0.1f}, s); };
}

void RegisterTestMeshes() {
    MeshDefinition sign;  // wide up to 10 m, narrow up to 20 m, gone beyond
    sign.levels = {{Board(Surface::Plain, 2), 10}, {Board(Surface::Plain, 0.5f), 20}};
    MeshDefinitions().Register("test sign", std::move(sign));
    MeshDefinition hedge;
    hedge.levels = {{Board(Surface::Leaves, 1)}};
    hedge.secondMaterial = "test green";
    MeshDefinitions().Register("test hedge", std::move(hedge));
    MeshDefinition plainHedge;
    plainHedge.levels = {{Board(Surface::Leaves, 1)}};
    MeshDefinitions().Register("test plain hedge", std::move(plainHedge));
    MeshDefinition post;
    post.levels = {{Board(Surface::Bark, 1)}};
    post.partScale = ScaleByField<&CapsuleCollider::radius>(1);
    MeshDefinitions().Register("test post", std::move(post));
}

class RegisteredMeshes : public EngineTest {
protected:
    RegisteredMeshes() : EngineTest(NW_GAME_DIR) {}
    void SetUp() override {
        if (std::string problem = UsePrivateDisplay(); !problem.empty()) GTEST_SKIP() << problem;
        EngineTest::SetUp();
        RegisterTestMeshes();
        render = AddTestWindow(*engine, simulation, kWidth, kHeight);
        ASSERT_NE(render, nullptr);
        engine->GetAssets().Add<Material>("test red").SetColor("_MainColor", {0.9f, 0.05f, 0.05f, 1});
        engine->GetAssets().Add<Material>("test green").SetColor("_MainColor", {0.05f, 0.9f, 0.05f, 1});
        render->KeepFrames(true);
    }
    // A camera at the origin looking along +z, lit by ambient light alone, and `objects`.
    void LoadView(const std::string& objects) {
        LoadScene(R"({"objects": [
          {"name": "Night", "components": [{"type": "RenderEnvironment", "ambientColor": [0.8, 0.8, 0.8, 1],
            "fogStart": 100, "fogEnd": 200, "starBrightness": 0}]},
          {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1,
            "farClipPlane": 60, "backgroundColor": [0, 0, 0, 1]}]}, )" +
                  objects + "]}");
    }
    static std::string Object(const std::string& name, const std::string& mesh, float z, float x = 0,
                              const std::string& extra = "") {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
               R"(], "components": [{"type": "MeshRenderer", "mesh": ")" + mesh +
               R"(", "material": "test red", "boundsSize": [3, 3, 3]})" + extra + "]}";
    }
    // The kept picture's pixel where a point at (x, 0, z) lands.
    const uint8_t* PixelAt(float x, float z) const {
        const float t = std::tan(30.0f * kDeg2Rad), aspect = static_cast<float>(kWidth) / kHeight;
        const int px = static_cast<int>((0.5f + 0.5f * x / z / (t * aspect)) * kWidth);
        const size_t i = (static_cast<size_t>(kHeight / 2) * kWidth + static_cast<size_t>(px)) * 4;
        return &render->KeptPixels()[i];
    }
    int Lines(const std::string& needle) const {
        int n = 0;
        for (const std::string& l : engine->GetLog().Lines()) n += l.find(needle) != std::string::npos;
        return n;
    }

    RenderModule* render = nullptr;
};

TEST_F(RegisteredMeshes, EachLevelDrawsUpToItsDistanceTimesTheBias) {
    const struct {
        float z, bias;
        int wide, narrow;
    } cases[] = {{5, 1, 1, 0}, {15, 1, 0, 1}, {25, 1, 0, 0}, {15, 2, 1, 0}, {25, 2, 0, 1}, {8, 0.5f, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << " m at bias " << c.bias);
        LoadView(Object("Sign", "test sign", c.z));
        engine->Render().lodBias = c.bias;
        Frames(1);
        EXPECT_EQ(render->InstancesLastFrame("test sign", 0), c.wide);
        EXPECT_EQ(render->InstancesLastFrame("test sign", 1), c.narrow);
        // Seen 0.6 m to the side: only the wide level reaches there.
        const uint8_t* p = PixelAt(0.6f, c.z);
        if (c.wide) {
            EXPECT_GT(p[0], 2 * p[1] + 20) << "the wide sign is not drawn";
        } else {
            EXPECT_LT(p[0] + p[1] + p[2], 30) << "something is drawn beside the narrow or absent sign";
        }
    }
}

TEST_F(RegisteredMeshes, TraitsOfTheDefinitionReachThePicture) {
    // The second material paints the leaves; without one they keep the object's own.
    LoadView(Object("Hedge", "test hedge", 5, -1) + ", " + Object("Plain", "test plain hedge", 5, 1));
    Frames(1);
    const uint8_t* hedge = PixelAt(-1, 5);
    const uint8_t* plain = PixelAt(1, 5);
    EXPECT_GT(hedge[1], 2 * hedge[0] + 20) << "the hedge's leaves should be the second material's green";
    EXPECT_GT(plain[0], 2 * plain[1] + 20) << "a mesh without a second material keeps its own red";

    // The collider's radius scales the bark's girth: 1 m wide at radius 1, a sliver at 0.1.
    for (auto [radius, wide] : {std::pair{1.0f, true}, std::pair{0.1f, false}}) {
        SCOPED_TRACE(radius);
        LoadView(Object("Post", "test post", 5, 0,
                        R"(, {"type": "CapsuleCollider", "radius": )" + std::to_string(radius) + "}"));
        Frames(1);
        const uint8_t* side = PixelAt(0.35f, 5);
        EXPECT_EQ(side[0] + side[1] + side[2] > 30, wide);
    }
}

TEST_F(RegisteredMeshes, UnknownNamesDrawAsTheFallbackAndAreSaidOncePerRenderer) {
    LoadView(Object("Known", "cube", 5, -1) + ", " + Object("Odd A", "no such mesh", 5, 1) + ", " +
             Object("Odd B", "no such mesh", 6, 0));
    Frames(3);
    EXPECT_EQ(render->InstancesLastFrame("cube"), 3);
    EXPECT_EQ(render->InstancesLastFrame("no such mesh"), 0);
    for (const char* odd : {"Odd A", "Odd B"}) {
        EXPECT_EQ(Lines(std::string(odd) + ":MeshRenderer, field mesh: \"no such mesh\" names no registered mesh"), 1)
            << odd;
    }
    EXPECT_EQ(Lines("Known:MeshRenderer"), 0);
    const uint8_t* p = PixelAt(1, 4.5f);
    EXPECT_GT(p[0], 2 * p[1] + 20) << "the fallback cube is drawn";
}

}  // namespace
}  // namespace nw::test
