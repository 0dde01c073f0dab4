// The drawing backend in a real window on a private Xvfb: what the quality settings change in
// the drawing, the render scale's offscreen size, shared materials, and the static effect.
#include "engine/render/render_module.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/effects.h"
#include "platform/rendering.h"
#include "support/xvfb_server.h"
#include "test_window.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/image_similarity.h"

namespace nw::test {
namespace {

// A camera at the origin looking along +z; two cubes sharing "stone" left and right of the
// view's centre and one "planks" cube above it; a shadowed spot lamp and a point light.
constexpr const char* kScene = R"({"objects": [
  {"name": "Night", "components": [{"type": "RenderEnvironment", "ambientColor": [0.6, 0.6, 0.6, 1],
    "fogStart": 100, "fogEnd": 200, "starBrightness": 0}]},
  {"name": "Eye", "components": [
    {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 60, "backgroundColor": [0, 0, 0, 1]},
    {"type": "NoiseAndGrain", "intensityMultiplier": 0}]},
  {"name": "Lamp", "position": [0, 2, 0], "rotation": [20, 0, 0], "components": [
    {"type": "Light", "lightType": "Spot", "range": 20, "spotAngle": 60, "intensity": 1, "shadows": true}]},
  {"name": "Bulb", "position": [0, 0, 3], "components": [{"type": "Light", "lightType": "Point", "range": 5}]},
  {"name": "Left", "position": [-1.2, 0, 5], "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "stone"}]},
  {"name": "Right", "position": [1.2, 0, 5], "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "stone"}]},
  {"name": "Top", "position": [0, 1.2, 5], "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "planks"}]},
  {"name": "Tree", "position": [0, -2, 24], "components": [{"type": "MeshRenderer", "mesh": "tree", "material": "bark",
    "boundsCenter": [0, 5, 0], "boundsSize": [5.2, 10, 5.2]}]}
]})";

constexpr int kWidth = 160, kHeight = 90;

class Drawing : public EngineTest {
protected:
    Drawing() : EngineTest(NW_GAME_DIR) {}
    void SetUp() override {
        if (std::string problem = UsePrivateDisplay(); !problem.empty()) GTEST_SKIP() << problem;
        EngineTest::SetUp();
        render = AddTestWindow(*engine, simulation, kWidth, kHeight);
        ASSERT_NE(render, nullptr);
        LoadScene(kScene);
    }

    // The kept picture's pixel (x from the left, y from the top).
    const uint8_t* Pixel(int x, int y) const {
        return &render->KeptPixels()[(static_cast<size_t>(y) * static_cast<size_t>(render->KeptWidth()) +
                                      static_cast<size_t>(x)) * 4];
    }
    // Where a point straight ahead at depth `z` and height `y`, `x` to the side, lands.
    static void Project(float x, float y, float z, int& px, int& py) {
        const float t = std::tan(30.0f * kDeg2Rad), aspect = static_cast<float>(kWidth) / kHeight;
        px = static_cast<int>((0.5f + 0.5f * x / z / (t * aspect)) * kWidth);
        py = static_cast<int>((0.5f - 0.5f * y / z / t) * kHeight);
    }
    double LuminanceVariance() const {
        double sum = 0, sq = 0;
        const auto& p = render->KeptPixels();
        const size_t n = p.size() / 4;
        for (size_t i = 0; i < n; ++i) {
            const double l = 0.299 * p[i * 4] + 0.587 * p[i * 4 + 1] + 0.114 * p[i * 4 + 2];
            sum += l;
            sq += l * l;
        }
        return sq / static_cast<double>(n) - (sum / static_cast<double>(n)) * (sum / static_cast<double>(n));
    }

    RenderModule* render = nullptr;
};

TEST_F(Drawing, ChangingAMaterialsColourRecoloursEveryUserAndNoOther) {
    render->KeepFrames(true);
    Frames(2);
    int lx, rx, tx, y, ty, unused;
    Project(-1.2f, 0, 4.5f, lx, y);
    Project(1.2f, 0, 4.5f, rx, unused);
    Project(0, 1.2f, 4.5f, tx, ty);
    const uint8_t top[3] = {Pixel(tx, ty)[0], Pixel(tx, ty)[1], Pixel(tx, ty)[2]};
    for (int x : {lx, rx}) {
        const uint8_t* p = Pixel(x, y);
        EXPECT_GT(p[0] + p[1] + p[2], 60) << "stone cube at x " << x << " is not drawn";
        EXPECT_LT(std::abs(p[0] - p[1]), 30) << "stone should read grey";
    }

    engine->GetAssets().Find<Material>("stone")->SetColor("_MainColor", {0.9f, 0.05f, 0.05f, 1});
    Frames(1);
    for (int x : {lx, rx}) {
        const uint8_t* p = Pixel(x, y);
        EXPECT_GT(p[0], 2 * p[1]) << "stone cube at x " << x << " kept its old colour";
        EXPECT_GT(p[0], 2 * p[2]);
    }
    const uint8_t* after = Pixel(tx, ty);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(after[c], top[c], 3) << "the planks cube changed too";
}

TEST_F(Drawing, TheSceneIsDrawnOffscreenAtTheWindowSizeTimesTheRenderScale) {
    for (float scale : {0.2f, 0.5f, 1.0f, 1.5f}) {
        engine->Render().renderScale = scale;
        Frames(1);
        EXPECT_EQ(render->SceneWidthLastFrame(), static_cast<int>(std::lround(kWidth * scale))) << scale;
        EXPECT_EQ(render->SceneHeightLastFrame(), static_cast<int>(std::lround(kHeight * scale))) << scale;
    }
    EXPECT_EQ(engine->Render().width, kWidth);
    EXPECT_EQ(engine->Render().height, kHeight);
    EXPECT_FLOAT_EQ(Get<Camera>("Eye")->aspect, static_cast<float>(kWidth) / kHeight);
}

TEST_F(Drawing, QualitySettingsChangeWhatIsDrawn) {
    using QualitySettings::ShadowQuality;
    using QualitySettings::ShadowResolution;
    struct Case {
        ShadowQuality shadows;
        ShadowResolution resolution;
        int expectedShadowMap;
    };
    for (Case c : {Case{ShadowQuality::All, ShadowResolution::Low, 512}, Case{ShadowQuality::HardOnly, ShadowResolution::Medium, 1024},
                   Case{ShadowQuality::All, ShadowResolution::High, 2048}, Case{ShadowQuality::All, ShadowResolution::VeryHigh, 4096},
                   Case{ShadowQuality::Disable, ShadowResolution::VeryHigh, 0}}) {
        engine->Render().shadows = c.shadows;
        engine->Render().shadowResolution = c.resolution;
        Frames(1);
        EXPECT_EQ(render->ShadowMapSizeLastFrame(), c.expectedShadowMap) << static_cast<int>(c.resolution);
    }

    // Two lights in the scene: the count caps them, and a switched-off light is not shaded.
    for (auto [count, shaded] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{8, 2}}) {
        engine->Render().pixelLightCount = count;
        Frames(1);
        EXPECT_EQ(render->LightsShadedLastFrame(), shaded) << count;
    }
    Get<Light>("Bulb")->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(render->LightsShadedLastFrame(), 1);
    Object("Lamp")->SetActive(false);
    Frames(1);
    EXPECT_EQ(render->LightsShadedLastFrame(), 0);

    for (int limit : {0, 1, 3}) {
        engine->Render().masterTextureLimit = limit;
        Frames(1);
        EXPECT_EQ(render->TextureBaseLevelInUse(), limit);
    }
    engine->Render().anisotropic = QualitySettings::AnisotropicFiltering::Disable;
    Frames(1);
    EXPECT_EQ(render->AnisotropyInUse(), 1.0f);
    // Forced on: held to 1x on the software rasteriser the tests draw with (it turns some frames
    // into seconds there), up to the cap given for it otherwise.
    ASSERT_TRUE(render->SoftwareRasteriser());
    engine->Render().anisotropic = QualitySettings::AnisotropicFiltering::ForceEnable;
    Frames(1);
    EXPECT_EQ(render->AnisotropyInUse(), 1.0f);
    render->SetSoftwareAnisotropy(16);
    Frames(1);
    EXPECT_GT(render->AnisotropyInUse(), 1.0f);

    // The tree stands 24 m out: near model at bias 2, middle one at 1, far one at 0.5, gone at
    // 0.2.
    for (auto [bias, level] : {std::pair{2.0f, 0}, std::pair{1.0f, 1}, std::pair{0.5f, 2}, std::pair{0.2f, -1}}) {
        engine->Render().lodBias = bias;
        Frames(1);
        for (int l = 0; l < 3; ++l) EXPECT_EQ(render->InstancesLastFrame("tree", l), l == level ? 1 : 0) << bias;
    }
}

// A cube lit by a moon and a shadowed lamp, with a second moon like the first and a point light
// beside it, both off at first.
constexpr const char* kLightsScene = R"({"objects": [
  {"name": "Night", "components": [{"type": "RenderEnvironment", "ambientColor": [0.05, 0.05, 0.05, 1],
    "fogStart": 100, "fogEnd": 200, "starBrightness": 0}]},
  {"name": "Eye", "components": [
    {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 60, "backgroundColor": [0, 0, 0, 1]},
    {"type": "NoiseAndGrain", "intensityMultiplier": 0}]},
  {"name": "Moon", "rotation": [10, 0, 0], "components": [
    {"type": "Light", "lightType": "Directional", "intensity": 0.3}]},
  {"name": "Second moon", "rotation": [10, 0, 0], "components": [
    {"type": "Light", "lightType": "Directional", "intensity": 0.3, "enabled": false}]},
  {"name": "Lamp", "position": [0, 2, 0], "rotation": [20, 0, 0], "components": [
    {"type": "Light", "lightType": "Spot", "range": 20, "spotAngle": 60, "intensity": 0.5, "shadows": true}]},
  {"name": "Bulb", "position": [0, 0, 3], "components": [
    {"type": "Light", "lightType": "Point", "range": 5, "enabled": false}]},
  {"name": "Cube", "position": [0, 0, 5], "components": [{"type": "MeshRenderer", "mesh": "cube", "material": "stone"}]}
]})";

// Each light beyond the moon and the shadowed lamp adds its light, with the lamp's shadow on or
// off (off, the lamp too is a light the shadow does not handle): the draws lit by more lights
// take programs of their own.
TEST_F(Drawing, EveryLightBeyondTheMoonAndTheLampAddsItsLight) {
    LoadScene(kLightsScene, "lights");
    render->KeepFrames(true);
    int x, y;
    Project(0, 0, 4.5f, x, y);
    for (const char* extra : {"Bulb", "Second moon"}) {
        for (auto shadows : {QualitySettings::ShadowQuality::All, QualitySettings::ShadowQuality::Disable}) {
            engine->Render().shadows = shadows;
            int lit[2];  // [extra light on]
            for (bool on : {true, false}) {
                Get<Light>(extra)->SetEnabled(on);
                Frames(2);
                lit[on] = Pixel(x, y)[0] + Pixel(x, y)[1] + Pixel(x, y)[2];
            }
            EXPECT_GT(lit[1], lit[0] + lit[0] / 10 + 6) << extra << " adds nothing, shadows " << static_cast<int>(shadows);
        }
    }
    EXPECT_TRUE(render->Problem().empty()) << render->Problem();
}

// A lamp high up lights a floor at a slant; a cube halfway along its beam throws a shadow, which
// a camera beside the beam looks at squarely. Every model is drawn into the shadow map, whichever
// way its faces turn to the lamp.
constexpr const char* kShadowScene = R"({"objects": [
  {"name": "Night", "components": [{"type": "RenderEnvironment", "ambientColor": [0.05, 0.05, 0.05, 1],
    "fogStart": 100, "fogEnd": 200, "starBrightness": 0}]},
  {"name": "Eye", "position": [4, 4, 3.36], "rotation": [45, -90, 0], "components": [
    {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 60, "backgroundColor": [0, 0, 0, 1]},
    {"type": "NoiseAndGrain", "intensityMultiplier": 0}]},
  {"name": "Lamp", "position": [0, 4, 0], "rotation": [50, 0, 0], "components": [
    {"type": "Light", "lightType": "Spot", "range": 30, "spotAngle": 60, "intensity": 2, "shadows": true}]},
  {"name": "Floor", "position": [0, -0.5, 4], "scale": [20, 1, 20], "components": [
    {"type": "MeshRenderer", "mesh": "slab", "material": "stone"}]},
  {"name": "Caster", "position": [0, 2, 1.68], "scale": [0.6, 0.6, 0.6], "components": [
    {"type": "MeshRenderer", "mesh": "cube", "material": "stone"}]}
]})";

TEST_F(Drawing, ACasterBetweenTheLampAndTheFloorShadowsItAndNothingBeside) {
    LoadScene(kShadowScene, "shadow");
    render->KeepFrames(true);
    auto brightness = [this](int x, int y) {
        const uint8_t* p = Pixel(x, y);
        return p[0] + p[1] + p[2];
    };
    // The shadow's middle at the picture's centre; 1.5 m beside it on the floor, to the right.
    const int cx = kWidth / 2, cy = kHeight / 2, bx = cx + 20;
    int lit[2][2];  // [shadows on][centre, beside]
    for (bool on : {false, true}) {
        engine->Render().shadows = on ? QualitySettings::ShadowQuality::All : QualitySettings::ShadowQuality::Disable;
        Frames(2);
        lit[on][0] = brightness(cx, cy);
        lit[on][1] = brightness(bx, cy);
    }
    EXPECT_GT(lit[0][0], 60) << "the lamp does not reach the floor";
    EXPECT_LT(lit[1][0], lit[0][0] / 2) << "no shadow under the caster";
    EXPECT_NEAR(lit[1][1], lit[0][1], lit[0][1] / 8 + 3) << "a shadow beside the caster";
}

TEST_F(Drawing, TheDisplaysModesAreListedLowestFirstOncePerSize) {
    const auto& modes = engine->Render().resolutions;
    ASSERT_FALSE(modes.empty());
    for (size_t i = 1; i < modes.size(); ++i) {
        EXPECT_LE(modes[i - 1].width * modes[i - 1].height, modes[i].width * modes[i].height) << i;
        EXPECT_FALSE(modes[i - 1].width == modes[i].width && modes[i - 1].height == modes[i].height) << i;
    }
    // The private display is 800 x 600, so that size is among them.
    bool found = false;
    for (const auto& m : modes) found = found || (m.width == 800 && m.height == 600);
    EXPECT_TRUE(found);
}

TEST_F(Drawing, AResolutionAskedForInAWindowResizesItAndTheCamerasAspect) {
    Screen::SetResolution(240, 80, false);
    Frames(2);
    EXPECT_FALSE(engine->Render().requestedResolution.has_value());
    EXPECT_EQ(Screen::Width(), 240);
    EXPECT_EQ(Screen::Height(), 80);
    EXPECT_FALSE(Screen::FullScreen());
    EXPECT_FLOAT_EQ(Get<Camera>("Eye")->aspect, 3.0f);
    EXPECT_EQ(render->SceneWidthLastFrame(), 240);
}

TEST_F(Drawing, AltEnterSwitchesToTheDesktopsSizeAndBack) {
    render->ToggleFullscreen();
    Frames(1);
    EXPECT_TRUE(Screen::FullScreen());
    EXPECT_EQ(Screen::Width(), 800);  // the private display's size
    EXPECT_EQ(Screen::Height(), 600);
    EXPECT_EQ(render->SceneWidthLastFrame(), 800);
    render->ToggleFullscreen();
    Frames(1);
    EXPECT_FALSE(Screen::FullScreen());
    EXPECT_EQ(Screen::Width(), kWidth);
    EXPECT_EQ(Screen::Height(), kHeight);
}

// The static the drawing backend lays over the picture at its strongest: new snow every frame,
// with the lit cubes still there to be seen under it.
TEST_F(Drawing, StaticAtItsMaximumIsLiveSnowOverAPictureStillSeen) {
    render->KeepFrames(true);
    Frames(2);
    const std::vector<uint8_t> quiet = render->KeptPixels();
    Get<NoiseAndGrain>("Eye")->intensityMultiplier = 10;
    Frames(1);
    const std::vector<uint8_t> loud = render->KeptPixels();
    Frames(1);
    const std::vector<uint8_t> next = render->KeptPixels();
    EXPECT_EQ(render->PostPassesLastFrame(), 1) << "the static's pass draws straight to the window";
    double changed = 0;
    for (size_t i = 0; i < loud.size(); ++i) changed += std::abs(int(loud[i]) - int(next[i]));
    EXPECT_GT(changed / static_cast<double>(loud.size()), 5) << "a new pattern every frame";
    EXPECT_GT(StructuralSimilarity(loud, quiet, kWidth, kHeight, 4), 0.4);
}

}  // namespace
}  // namespace nw::test
