// The resolution step, render scale and UI scale appliers, and the sun-shafts and lens-rain
// camera components.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/render_settings.h"
#include "platform/effects.h"
#include "platform/prefs.h"
#include "platform/rendering.h"
#include "settings/get_resolution_scale.h"
#include "settings/get_ui_scale.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr const char* kResolution = R"({"objects": [{"name": "Screen", "components": [{"type": "GetResolutionScale"}]}]})";

// One engine serves several loads here, so Apply has to undo what an earlier load left: it resets
// the window and marks the current end of the log before it loads the scene again.
class ResolutionStep : public EngineTest {
protected:
    // Loads the applier with `modes` as the display's list and `step` stored (nullopt: empty).
    void Apply(std::vector<Screen::Resolution> modes, std::optional<int> step) {
        // The modes, the window and the stored step go in before the scene. No frame is run
        // afterwards, so the tests rely on the applier having acted by the time LoadScene returns.
        engine->Render().resolutions = std::move(modes);
        // A windowed 800x600 is in none of the mode lists, so a row that still reads it afterwards
        // shows that no mode was picked.
        engine->Render().width = 800;
        engine->Render().height = 600;
        engine->Render().fullScreen = false;
        if (step) Prefs::SetInt("Assembly_Resolution_Scale", *step);
        // The log grows from load to load; its length at this point lets NewLogLines return just
        // the lines of this load.
        logBefore = engine->GetLog().Lines().size();
        LoadScene(kResolution);
        applier = Get<GetResolutionScale>("Screen");
        ASSERT_NE(applier, nullptr);
    }
    std::vector<std::string> NewLogLines() const {
        const auto& lines = engine->GetLog().Lines();
        return {lines.begin() + static_cast<long>(logBefore), lines.end()};
    }
    size_t logBefore = 0;
    GetResolutionScale* applier = nullptr;
};

const std::vector<Screen::Resolution> kThree{{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 144}};

TEST_F(ResolutionStep, PicksFromTheEndOfTheListOrLeavesTheWindow) {
    // The expected mode sits at index size - 3 + step. With three modes, step 0 is index 0 and
    // step 2 is the last one; with a single mode, step 2 is index 0 while step 1 would be -1, so
    // the window stays as it was. Steps outside 0 to 2 pick nothing.
    struct Case { std::vector<Screen::Resolution> modes; std::optional<int> step; int width, height; bool full; std::string log; };
    const std::vector<Case> cases{
        {kThree, 2, 2560, 1440, true, "Screen Resolution is2560X1440"},
        {kThree, 1, 1920, 1080, true, "Screen Resolution is1920X1080"},
        {kThree, 0, 1280, 720, true, "Screen Resolution is1280X720"},
        {kThree, 3, 800, 600, false, ""},
        {kThree, std::nullopt, 800, 600, false, ""},  // an empty store is step 3
        {kThree, 5, 800, 600, false, ""},
        {kThree, -1, 800, 600, false, ""},
        {{{1024, 768, 75}}, 2, 1024, 768, true, "Screen Resolution is1024X768"},
        {{{1024, 768, 75}}, 1, 800, 600, false, ""},
        {{{1024, 768, 75}}, 0, 800, 600, false, ""},
        {{}, 2, 800, 600, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.modes.size()) + " modes, step " + (c.step ? std::to_string(*c.step) : "none"));
        Apply(c.modes, c.step);
        EXPECT_EQ(Screen::Width(), c.width);
        EXPECT_EQ(Screen::Height(), c.height);
        EXPECT_EQ(Screen::FullScreen(), c.full);
        const auto lines = NewLogLines();
        int resolutionLines = 0;
        // Counting the lines catches a message logged twice, and one logged although no mode was
        // picked.
        for (const auto& l : lines) resolutionLines += l.find("Screen Resolution is") != std::string::npos;
        EXPECT_EQ(resolutionLines, c.log.empty() ? 0 : 1);
        if (!c.log.empty()) {
            bool found = false;
            // Just the end of the line is compared, which leaves room for whatever the log puts
            // before the message.
            for (const auto& l : lines) found = found || l.ends_with(c.log);
            EXPECT_TRUE(found) << c.log;
        }
        // The count is expected in every row, including those that pick nothing and the one with
        // an empty list.
        EXPECT_EQ(applier->totalRes, static_cast<int>(c.modes.size()));
    }
}

TEST_F(ResolutionStep, DescribesEveryModeInListOrderEvenWhenNothingIsPicked) {
    Apply(kThree, 5);
    EXPECT_EQ(applier->MyResolutions, (std::vector<std::string>{"1280x720 : 60", "1920x1080 : 60", "2560x1440 : 144"}));
    // The stored step is kept as read, not limited to the slider's top step of 3.
    EXPECT_EQ(applier->value, 5);
}

TEST_F(ResolutionStep, ControlStoresTheStepWithoutApplyingIt) {
    // With a real list, step 1 would have 1920x1080 to pick, so an unchanged width below means
    // that the move was stored and not applied.
    engine->Render().resolutions = kThree;
    LoadScene(R"({"objects": [{"name": "Row", "components": [
        {"type": "RectTransform"}, {"type": "Slider", "maxValue": 3, "wholeNumbers": true,
         "onValueChanged": ["Row:ResolutionScale.SaveResolution"]},
        {"type": "ResolutionScale", "slid": "Row"}]}]})");
    Frames(1);
    auto* slider = Get<Slider>("Row");
    // Nothing is stored yet, so the slider opens at 3, the step that leaves the window alone.
    EXPECT_EQ(slider->Value(), 3);
    const int width = Screen::Width();
    slider->SetValue(1);
    // The fallback of 3 differs from the expected 1, so a key that was not written fails here.
    EXPECT_EQ(Prefs::GetInt("Assembly_Resolution_Scale", 3), 1);
    EXPECT_EQ(Screen::Width(), width);
}

class RenderScale : public EngineTest {};

TEST_F(RenderScale, PassesAsStored) {
    // These values have exact float forms, so they can be compared with plain equality. Zero comes
    // after 2, so a zero treated as "not set" would leave 2 behind and fail.
    for (float stored : {0.5f, 2.0f, 0.0f}) {
        SCOPED_TRACE(stored);
        Prefs::SetFloat("Assembly_Quality_Render_Scale", stored);
        LoadScene(R"({"objects": [{"name": "S", "components": [{"type": "GetRenderScale"}]}]})");
        EXPECT_EQ(QualitySettings::ResolutionScalingFixedDPIFactor(), stored);
    }
}

class UiScale : public EngineTest {
protected:
    void Load() {
        // The starting weights 0.3 and 0.7 differ from every weight expected of an active scaler
        // (1, 0 and 0.5), so a scaler that was passed over shows up.
        LoadScene(R"({"objects": [
            {"name": "A", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "matchWidthOrHeight": 0.3}]},
            {"name": "B", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "matchWidthOrHeight": 0.7}]},
            {"name": "Off", "active": false, "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "matchWidthOrHeight": 0.7}]},
            {"name": "S", "components": [{"type": "GetUiScale"}]}]})");
    }
    // Dereferences without a check, so the path must name an object that has a CanvasScaler.
    float Match(const char* path) { return Get<CanvasScaler>(path)->matchWidthOrHeight; }
};

TEST_F(UiScale, EveryActiveScalerTakesTheStoredWeight) {
    struct Case { std::optional<float> stored; float weight; };
    const std::array<Case, 3> cases{{{1.0f, 1}, {0.0f, 0}, {std::nullopt, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -1);
        if (c.stored) Prefs::SetFloat("Assembly_UI_Scale", *c.stored);
        Load();
        EXPECT_EQ(Match("A"), c.weight);
        EXPECT_EQ(Match("B"), c.weight);
        EXPECT_EQ(Match("Off"), 0.7f);  // inactive: found by no search
        EXPECT_EQ(Get<GetUiScale>("S")->scalers.size(), 2u);
        // A fresh engine starts with an empty store. Without it the last row would still find the
        // 0 stored by the row before and not reach the default of 0.5.
        StartEngine();
    }
}

class CameraEffects : public EngineTest {};

TEST_F(CameraEffects, SunShaftsTakeTheSunAndTheColour) {
    struct Case { bool useThis; std::string sun; };
    const std::array<Case, 2> cases{{{false, "Moon"}, {true, "Camera"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sun);
        LoadScene(std::string(R"({"objects": [{"name": "Moon"},
            {"name": "Camera", "components": [{"type": "SunShafts"},
             {"type": "SunShaftsCamera", "mainSun": "Moon", "shaftsColor": [0.2, 0.3, 0.4, 0.5], "useThisTransformBySun": )") +
                  (c.useThis ? "true" : "false") + "}]}]}");
        auto* shafts = Get<SunShafts>("Camera");
        ASSERT_NE(shafts->sunTransform.Get(), nullptr);
        // Both rows name "Moon" as mainSun; with useThisTransformBySun set, the camera's own
        // transform has to win over it.
        EXPECT_EQ(shafts->sunTransform->GetGameObject().Name(), c.sun);
        EXPECT_EQ(shafts->sunColor, (Color{0.2f, 0.3f, 0.4f, 0.5f}));
    }
}

TEST_F(CameraEffects, LensRainPlaysOnlyWhileTheRayMeetsCover) {
    // A roof straight ahead on the "Default" layer; the ray counts only the layers of maskTo.
    struct Case { std::string mask; bool roofAhead; bool playing; };
    // The rows change one thing at a time from the first, which plays: the second empties the
    // mask, the third moves the roof out of the ray.
    const std::array<Case, 3> cases{{{R"(["Default"])", true, true}, {"[]", true, false}, {R"(["Default"])", false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask + (c.roofAhead ? " roof" : " open"));
        // The camera stays at the origin facing +Z, so 20 puts the roof in front of it and -20
        // behind it.
        const std::string roofZ = c.roofAhead ? "20" : "-20";
        // The roof is a trigger collider, so the first row also requires the ray to count triggers
        // as cover.
        LoadScene(R"({"objects": [
            {"name": "Roof", "position": [0, 0, )" + roofZ + R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [10, 10, 1]}]},
            {"name": "Camera", "components": [{"type": "LensRain"}, {"type": "RainEffectCamera", "maskTo": )" + c.mask + "}]}]}");
        Frames(3);
        EXPECT_EQ(Get<LensRain>("Camera")->IsPlaying(), c.playing);
    }
}

}  // namespace
}  // namespace nw::test
