// The quality, frame-rate and volume appliers: what each stored value sets, what values outside
// the mapping leave alone, and when each applier reads the store.
#include <array>
#include <string>

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/effects.h"
#include "platform/prefs.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "settings/fps_counter.h"
#include "settings/get_anisotropic.h"
#include "settings/get_draw_distance.h"
#include "settings/get_effects_quality.h"
#include "settings/get_ilumination.h"
#include "settings/get_post_processing.h"
#include "settings/get_shadows_quality.h"
#include "settings/get_texture_quality.h"
#include "settings/simple_frame_rate.h"
#include "settings/terrain_details_distance.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

using namespace QualitySettings;

// Every quality applier of a match scene on one object, a terrain, and two effect components for
// each of the switch lists.
constexpr const char* kAppliers = R"({"objects": [
  {"name": "Camera", "components": [
    {"type": "Camera"}, {"type": "NoiseAndGrain"}, {"type": "Glitch"},
    {"type": "SunShafts"}, {"type": "ChromaticAberration"}]},
  {"name": "Ground", "components": [{"type": "Terrain"}, {"type": "TerrainDetailsDistance"}]},
  {"name": "Settings", "components": [
    {"type": "GetAnisotropic"}, {"type": "GetDrawDistance"}, {"type": "GetIlumination"},
    {"type": "GetShadowsQuality"}, {"type": "GetTextureQuality"}, {"type": "GetVolume"},
    {"type": "SimpleFrameRate"},
    {"type": "GetEffectsQuality", "effectsScripts": ["Camera:NoiseAndGrain", "Camera:Glitch"]},
    {"type": "GetPostProcessing", "postProcessingScripts": ["Camera:SunShafts", "Camera:ChromaticAberration"]}
  ]}
]})";

class QualityAppliers : public EngineTest {
protected:
    // The frame after loading lets the appliers that work at the end of a frame take effect before
    // a test looks. Values a test wants read at the start must be stored before this call.
    void Load() {
        LoadScene(kAppliers);
        Frames(1);
    }
    template <class T>
    T& Applier() {
        T* a = Get<T>("Settings");
        // A fatal assertion can't be used in a function that returns a value, so this one only
        // records the failure.
        EXPECT_NE(a, nullptr);
        return *a;
    }
    // Finds a component on the camera by its type name. A missing one is recorded as a failure, so
    // it can't pass for one that is switched off.
    bool On(const char* type) {
        for (const auto& c : Object("Camera")->Components()) {
            if (c->Type().name == type) return c->Enabled();
        }
        ADD_FAILURE() << type;
        return false;
    }
};

TEST_F(QualityAppliers, EmptyStoreAppliesEveryDefault) {
    // The engine's own starting values differ from the game's defaults, so an applier that does
    // not run shows.
    SetAnisotropicFiltering(AnisotropicFiltering::Enable);
    // Each value set here differs from the one expected after loading: 1 becomes 2, 4 lights
    // become 10, a texture limit of 2 becomes 0.
    SetLodBias(1);
    SetPixelLightCount(4);
    SetShadows(ShadowQuality::HardOnly);
    SetShadowResolution(ShadowResolution::Low);
    SetMasterTextureLimit(2);
    AudioListener::SetVolume(1);
    Load();
    EXPECT_EQ(GetAnisotropicFiltering(), AnisotropicFiltering::ForceEnable);
    EXPECT_EQ(LodBias(), 2);
    // The terrain distance is a hundred times the draw value: the default 2 gives 200 here, and a
    // stored 0.5 gives 50 in the draw distance test.
    EXPECT_EQ(Get<Terrain>("Ground")->detailObjectDistance, 200);
    // The two switch lists have opposite defaults: effects are off in an empty store and
    // post-processing is on.
    EXPECT_FALSE(On("NoiseAndGrain"));
    EXPECT_FALSE(On("Glitch"));
    EXPECT_EQ(PixelLightCount(), 10);
    EXPECT_TRUE(On("SunShafts"));
    EXPECT_TRUE(On("ChromaticAberration"));
    EXPECT_EQ(Shadows(), ShadowQuality::All);
    EXPECT_EQ(GetShadowResolution(), ShadowResolution::Medium);
    EXPECT_EQ(MasterTextureLimit(), 0);
    EXPECT_EQ(Applier<GetTextureQuality>().current, GetTextureQuality::Currently::Ultra);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.5f);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
}

TEST_F(QualityAppliers, AnisotropicStepsAndOthersLeftAlone) {
    struct Case { int stored; AnisotropicFiltering before, after; };
    // Only 0 and 1 are mapped. For 2 and -1 the filtering set beforehand has to survive the call.
    const std::array<Case, 4> cases{{
        {0, AnisotropicFiltering::ForceEnable, AnisotropicFiltering::Disable},
        {1, AnisotropicFiltering::Disable, AnisotropicFiltering::ForceEnable},
        {2, AnisotropicFiltering::Enable, AnisotropicFiltering::Enable},
        {-1, AnisotropicFiltering::Disable, AnisotropicFiltering::Disable},
    }};
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SetAnisotropicFiltering(c.before);
        Prefs::SetInt("Assembly_Quality_Anisotropic", c.stored);
        // The applier is called directly and no frame runs, so the result comes from this one read
        // of the store.
        Applier<GetAnisotropic>().GetAniso();
        EXPECT_EQ(GetAnisotropicFiltering(), c.after);
    }
}

TEST_F(QualityAppliers, ShadowStepsKeepTheMapSizeWhenOffOrUnknown) {
    struct Case { int stored; ShadowQuality mode; ShadowResolution resolution; };
    // Each case starts from the one before: 0 after 4 keeps the very high map.
    const std::array<Case, 8> cases{{
        {1, ShadowQuality::All, ShadowResolution::Low},
        {2, ShadowQuality::All, ShadowResolution::Medium},
        {3, ShadowQuality::All, ShadowResolution::High},
        {4, ShadowQuality::All, ShadowResolution::VeryHigh},
        {0, ShadowQuality::Disable, ShadowResolution::VeryHigh},
        {5, ShadowQuality::Disable, ShadowResolution::VeryHigh},
        {-2, ShadowQuality::Disable, ShadowResolution::VeryHigh},
        {1, ShadowQuality::All, ShadowResolution::Low},
    }};
    Load();
    // Nothing is reset between cases, so the order of the table matters. Storing 0 switches
    // shadows off but leaves the resolution, 5 and -2 then change neither, and the final 1 shows
    // that a known step still sets both afterwards.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("Assembly_Quality_Shadows", c.stored);
        Applier<GetShadowsQuality>().GetShadows();
        EXPECT_EQ(Shadows(), c.mode);
        EXPECT_EQ(GetShadowResolution(), c.resolution);
    }
}

TEST_F(QualityAppliers, TextureStepsDropMipLevelsAndUnknownOnesChangeNothing) {
    using C = GetTextureQuality::Currently;
    struct Case { int stored; int limit; C current; };
    // For 0 to 3 the limit is 3 minus the stored step, so 3 drops no mip level and 0 drops three.
    // The unknown 7 and -1 come right after a known step, whose limit and name they must keep: 7
    // follows 0 and stays at limit 3, Low.
    const std::array<Case, 6> cases{{
        {2, 1, C::High}, {0, 3, C::Low}, {7, 3, C::Low}, {1, 2, C::Medium}, {-1, 2, C::Medium}, {3, 0, C::Ultra},
    }};
    Load();
    auto& applier = Applier<GetTextureQuality>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("Assembly_Quality_Texture", c.stored);
        applier.GetTexture();
        EXPECT_EQ(MasterTextureLimit(), c.limit);
        EXPECT_EQ(applier.current, c.current);
        // The raw number is recorded even when it maps to nothing, so dim can be 7 while current
        // still says Low.
        EXPECT_EQ(applier.dim, c.stored);
    }
}

TEST_F(QualityAppliers, SwitchListsFollowTheStoreAtTheEndOfTheFrame) {
    struct Case { int effects, post; bool effectsOn, postOn; };
    // Only 1 switches a list on; 2 counts as off just like 0. The first three cases give the two
    // lists different stored values, so an applier reading the other one's key would be caught.
    const std::array<Case, 4> cases{{{1, 0, true, false}, {2, 1, false, true}, {0, 2, false, false}, {1, 1, true, true}}};
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.effects) + " " + std::to_string(c.post));
        Prefs::SetInt("Assembly_Quality_Effects_Fx", c.effects);
        Prefs::SetInt("Assembly_Render_PostProcessing", c.post);
        Frames(1);  // no call: the appliers read after the frame's work
        EXPECT_EQ(On("NoiseAndGrain"), c.effectsOn);
        EXPECT_EQ(On("Glitch"), c.effectsOn);
        EXPECT_EQ(On("SunShafts"), c.postOn);
        EXPECT_EQ(On("ChromaticAberration"), c.postOn);
        // The applier keeps the stored number itself, so 2 is seen here although the effects are
        // merely off.
        EXPECT_EQ(Applier<GetEffectsQuality>().value, c.effects);
    }
}

TEST_F(QualityAppliers, DrawDistanceAndLightsPassAsStoredTheTerrainOnlyAtItsStart) {
    // Stored before loading because the terrain's applier reads the draw value once, at its start.
    Prefs::SetFloat("Assembly_Quality_Draw", 0.5f);
    Prefs::SetInt("Assembly_Quality_Ilumination", 3);
    Load();
    EXPECT_EQ(LodBias(), 0.5f);
    EXPECT_EQ(PixelLightCount(), 3);
    EXPECT_EQ(Get<Terrain>("Ground")->detailObjectDistance, 50);
    Prefs::SetFloat("Assembly_Quality_Draw", 3.5f);
    // The LOD bias follows this explicit call, and the two frames after it give the terrain's
    // applier the chance to react that it must not take.
    Applier<GetDrawDistance>().GetDraw();
    Frames(2);
    EXPECT_EQ(LodBias(), 3.5f);
    // The terrain's distance waits for the next scene that carries its applier.
    EXPECT_EQ(Get<Terrain>("Ground")->detailObjectDistance, 50);
    EXPECT_EQ(Get<TerrainDetailsDistance>("Ground")->onDrawing, 50);
}

TEST_F(QualityAppliers, VolumeAndFrameRateFollowTheStoreEveryFrame) {
    Load();
    Prefs::SetFloat("Assembly_Audio_Volume", 0.2f);
    Prefs::SetInt("Assembly_Rendering_FPS", 30);
    // One frame with no direct call is enough, which shows that both appliers read the store as
    // part of the frame.
    Frames(1);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.2f);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Applier<SimpleFrameRate>().frames, 30);
}

TEST_F(QualityAppliers, TerrainApplierWithoutATerrainSaysSoAndSkips) {
    LoadScene(R"({"objects": [{"name": "Lone", "components": [{"type": "TerrainDetailsDistance"}]}]})");
    // Two frames, so a message repeated each frame would be counted twice below.
    Frames(2);
    int lines = 0;
    // Each line adds 1 only if it names both the object and the missing field, so unrelated log
    // lines don't count.
    for (const auto& l : engine->GetLog().Lines()) lines += l.find("Lone") != std::string::npos && l.find("mainTerrain") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

class FrameCounter : public EngineTest {
protected:
    // The base set-up has to run first, since LoadScene needs its engine. The scene owns the
    // counter and the label; the pointers kept here are borrowed and stay valid only while this
    // scene is loaded.
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(R"({"objects": [{"name": "Hud", "components": [
            {"type": "RectTransform"}, {"type": "Text"},
            {"type": "FpsCounter", "useTextGraphics": true, "txt": "Hud"}]}]})");
        counter = Get<FpsCounter>("Hud");
        label = Get<Text>("Hud");
        ASSERT_NE(counter, nullptr);
    }
    // Runs frames of exactly a thirtieth of a second, so the expected rate is known and doesn't
    // depend on the machine's speed.
    void Steady30(int frames) {
        for (int i = 0; i < frames; ++i) engine->RunFrame(1.0 / 30.0);
    }
    FpsCounter* counter = nullptr;
    Text* label = nullptr;
};

TEST_F(FrameCounter, ReadsZeroUntilTheFirstWindowClosesThenTheRate) {
    // Ten frames are a third of a second, short of the half-second window, so no rate has been
    // worked out yet.
    Steady30(10);
    EXPECT_EQ(label->text, "0FPS");
    // 15 frames fill half a second; the 16th closes the window and is counted in none.
    Steady30(7);
    // 15 frames over 0.5 seconds give 30. The 17 frames run so far go one past the frame that
    // closes the window.
    EXPECT_EQ(counter->m_lastFramerate, 30);
    EXPECT_EQ(label->text, "30FPS");
}

TEST_F(FrameCounter, PausedTimeHoldsTheWindowOpenAndTheFigure) {
    Steady30(17);
    ASSERT_EQ(label->text, "30FPS");
    Time::SetTimeScale(0);
    // Read after the clock stops and before the paused frames, so the difference is exactly those
    // 60. Scaled time adds nothing while the scale is 0: the frames are counted but the window
    // never fills, and the last figure stays.
    const int before = counter->m_frameCounter;
    Steady30(60);
    EXPECT_EQ(counter->m_frameCounter, before + 60);
    EXPECT_EQ(label->text, "30FPS");
}

TEST_F(FrameCounter, NoRefreshTimeGivesZeroNotNaN) {
    // A window of no length could lead to 0 frames divided by 0 seconds, which is NaN in floating
    // point. The figure and its label must read 0 instead.
    counter->m_refreshTime = 0;
    Steady30(3);
    EXPECT_EQ(counter->m_lastFramerate, 0);
    EXPECT_EQ(label->text, "0FPS");
}

}  // namespace
}  // namespace nw::test
