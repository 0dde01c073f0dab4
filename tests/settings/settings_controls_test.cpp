// The settings sliders: what an opened menu shows from the store, what a move stores, shows and
// applies, and what a slider beyond its steps does.
#include <array>
#include <string>

#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/rendering.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// The control's name serves three times: as the name of the scene object, as the component type
// and in the slider's callback, where `method` is the handler that a move calls.
struct Row {
    const char* control;
    const char* method;
    float min, max;
    bool whole;
};

// One slider row per control, named after it, its label a child "Value".
constexpr std::array<Row, 15> kRows{{
    {"SaveSensitivity", "SaveThis", 0.1f, 3, false},
    {"SaveTextureQuality", "SaveTexture", 0, 3, true},
    {"SaveUiScale", "SaveScale", 0, 1, false},
    {"SaveVolume", "SaveGeneralVolume", 0, 1, false},
    {"SaveAnisotropic", "SaveAniso", 0, 1, true},
    {"SaveAutoOptimizer", "SaveAutoRender", 0, 1, true},
    {"SaveDrawDistance", "Draw", 0.5f, 4, false},
    {"SaveEffectsQuality", "SaveEffects", 0, 1, true},
    {"SaveFps", "SaveFrames", 24, 144, true},
    {"SaveIlumination", "SaveIlu", 0, 16, true},
    {"SavePostProcessing", "SavePost", 0, 1, true},
    {"SaveRenderScale", "SaveRenderScalling", 0.1f, 2, false},
    {"SaveSahdowsQuality", "SaveShadows", 0, 4, true},
    {"SaveSchemeController", "SaveTheme", 0, 2, true},
    {"SaveLanguage", "SaveLanguages", 0, 11, true},
}};

// Builds one row as JSON. For SaveFps that is an object "SaveFps" with a whole-number slider from
// 24 to 144 calling "SaveFps:SaveFps.SaveFrames", the control with its "txt" at "SaveFps/Value",
// and the child "Value" whose text starts as "?".
std::string RowJson(const Row& r) {
    const std::string name = r.control;
    std::string control = R"({"type": ")" + name + "\"";
    // These two are given their slider by name. The other rows leave "slid" out, and the tests
    // still expect their sliders to open at the stored value.
    const bool sceneSlider = name == "SaveVolume" || name == "SaveLanguage";
    if (sceneSlider) control += R"(, "slid": ")" + name + "\"";
    if (name == "SaveLanguage") {
        // The twelve codes stand in the order of the stored language number, 0 to 11, so 0 shows
        // "en" and 4 shows "ar".
        control += R"(, "descriptionSatus": ")" + name + R"(/Value", "languageStatus": ["en", "es", "zh", "vi", "ar", "fr", "ru", "ko", "th", "ja", "it", "pt"])";
    } else if (name == "SaveEffectsQuality") {
        control += R"(, "txt": ")" + name + R"(/Value", "stepNames": ["Off", "On"])";
    } else if (name != "SaveUiScale" && name != "SaveVolume") {
        control += R"(, "txt": ")" + name + "/Value\"";
    }
    control += "}";
    char range[128];
    // %g keeps six significant digits, so 0.1f is written as 0.1 and not as the longer decimal of
    // its float value.
    std::snprintf(range, sizeof range, R"("minValue": %g, "maxValue": %g, "wholeNumbers": %s)", r.min, r.max, r.whole ? "true" : "false");
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Slider", )" + range +
           R"(, "onValueChanged": [")" + name + ":" + name + "." + r.method + R"("]}, )" + control +
           R"(], "children": [{"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}]})";
}

class SettingsControls : public EngineTest {
protected:
    // `extra` is pasted directly after the last object, so it has to begin with a comma.
    void Load(const char* extra = "") {
        std::string json = R"({"objects": [)";
        // The comma after each row is valid JSON because the "Appliers" object always follows.
        for (const Row& r : kRows) json += RowJson(r) + ",";
        json += R"({"name": "Appliers", "components": [{"type": "GetShadowsQuality"}, {"type": "GetTextureQuality"},
            {"type": "GetRenderScale"}, {"type": "SimpleFrameRate"}, {"type": "GetIlumination"}]})";
        json += extra;
        json += "]}";
        LoadScene(json);
        Frames(1);
    }
    // Dereferences without a check, as LabelOf does, so the row must be one of kRows.
    Slider& SliderOf(const char* row) { return *Get<Slider>(row); }
    std::string LabelOf(const char* row) { return Get<Text>(std::string(row) + "/Value")->text; }
};

TEST_F(SettingsControls, EmptyStoreOpensAtTheDefaultsAndWritesNothing) {
    // A null label is not compared. "?" is the text from the scene, so it means that the control
    // wrote no label.
    struct Case { const char* row; float value; const char* label; };
    const std::array<Case, 15> cases{{
        {"SaveTextureQuality", 3, "5x5"}, {"SaveSahdowsQuality", 2, "4x4"}, {"SaveAnisotropic", 1, "x8"},
        {"SaveAutoOptimizer", 1, "On"}, {"SaveEffectsQuality", 0, "Off"}, {"SavePostProcessing", 1, "On"},
        {"SaveSchemeController", 1, "XBX"}, {"SaveFps", 60, "60"}, {"SaveIlumination", 10, "x10"},
        {"SaveRenderScale", 1, "100%"}, {"SaveDrawDistance", 2, "2"}, {"SaveVolume", 0.5f, nullptr},
        {"SaveSensitivity", 1, "?"}, {"SaveUiScale", 0.5f, "?"}, {"SaveLanguage", 0, "en"},
    }};
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_FLOAT_EQ(SliderOf(c.row).Value(), c.value);
        if (c.label) {
            EXPECT_EQ(LabelOf(c.row), c.label);
        }
    }
    // Opening the menu only reads: every key is still absent.
    for (const auto& k : {"Assembly_Quality_Texture", "Assembly_Rendering_FPS", "Assembly_Language"}) {
        // An absent key returns the fallback, and -7 lies outside every slider's range, so getting
        // it back means that nothing was stored.
        EXPECT_EQ(Prefs::GetInt(k, -7), -7) << k;
    }
    EXPECT_EQ(Prefs::GetFloat("Assembly_Audio_Volume", -7), -7);
}

TEST_F(SettingsControls, AMoveStoresShowsAndApplies) {
    // The moves run in this order on one scene, so the checks after the loop see the last of the
    // three render scales, 0.375. Halves go to the even number in the labels: 0.125 is 12.5 and
    // shows "12%", 0.375 is 37.5 and shows "38%".
    struct Case { const char* row; float to; const char* label; };
    const std::array<Case, 9> cases{{
        {"SaveSahdowsQuality", 0, "0x0"}, {"SaveTextureQuality", 1, "3x3"}, {"SaveEffectsQuality", 1, "On"},
        {"SaveRenderScale", 0.5f, "50%"}, {"SaveRenderScale", 0.125f, "12%"}, {"SaveRenderScale", 0.375f, "38%"},
        {"SaveFps", 30, "30"}, {"SaveIlumination", 3, "x3"}, {"SaveDrawDistance", 1.5f, "1.5"},
    }};
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.to));
        // No frame runs between the move and the checks, so storing, labelling and applying all
        // have to happen inside SetValue.
        SliderOf(c.row).SetValue(c.to);
        EXPECT_EQ(LabelOf(c.row), c.label);
    }
    EXPECT_EQ(Prefs::GetInt("Assembly_Quality_Shadows", -1), 0);
    EXPECT_EQ(QualitySettings::Shadows(), QualitySettings::ShadowQuality::Disable);
    // The limit runs against the step: step 1 has to give 2, which is 3 - 1.
    EXPECT_EQ(QualitySettings::MasterTextureLimit(), 2);
    EXPECT_EQ(Prefs::GetInt("Assembly_Quality_Effects_Fx", -1), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Assembly_Quality_Render_Scale", -1), 0.375f);
    EXPECT_FLOAT_EQ(QualitySettings::ResolutionScalingFixedDPIFactor(), 0.375f);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(QualitySettings::PixelLightCount(), 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Assembly_Quality_Draw", -1), 1.5f);
}

TEST_F(SettingsControls, ASliderPastItsStepsKeepsTheLabelAndTheApplierIgnoresIt) {
    Load();
    Slider& texture = SliderOf("SaveTextureQuality");
    // The slider limits values to its range, so the maximum has to be raised before a step 4 can
    // get through.
    texture.maxValue = 4;
    texture.SetValue(4);
    EXPECT_EQ(Prefs::GetInt("Assembly_Quality_Texture", -1), 4);
    // "5x5" is the label of step 3, where an empty store opens; step 4 has no label of its own, so
    // the old one stays. The texture limit likewise stays at 0.
    EXPECT_EQ(LabelOf("SaveTextureQuality"), "5x5");
    EXPECT_EQ(QualitySettings::MasterTextureLimit(), 0);
}

TEST_F(SettingsControls, AStoredValueOutsideTheRangeShowsLimitedAndStaysStored) {
    // Stored before Load, because the controls read the store when the scene opens.
    Prefs::SetInt("Assembly_Rendering_FPS", 500);
    Load();
    EXPECT_EQ(SliderOf("SaveFps").Value(), 144);
    EXPECT_EQ(LabelOf("SaveFps"), "144");
    // Setting the slider to the limited 144 must not call the save handler in a way that
    // overwrites the stored 500.
    EXPECT_EQ(Prefs::GetInt("Assembly_Rendering_FPS", 0), 500);
}

TEST_F(SettingsControls, WordLabelsFollowALanguageChangeWhileOpen) {
    Load();
    EXPECT_EQ(LabelOf("SaveEffectsQuality"), "Off");
    // 4 is "ar" in the language row. The effects label was already showing, so it has to be
    // rewritten without the scene being loaded again.
    SliderOf("SaveLanguage").SetValue(4);
    Frames(1);
    EXPECT_EQ(LabelOf("SaveLanguage"), "ar");
    EXPECT_EQ(LabelOf("SaveEffectsQuality"), "إيقاف");
    // Rows without the table's words keep the plain ones.
    EXPECT_EQ(LabelOf("SavePostProcessing"), "On");
}

TEST_F(SettingsControls, AControlWithoutItsSliderSaysSoOnce) {
    LoadScene(R"({"objects": [{"name": "Bare", "components": [{"type": "SaveFps"}]}]})");
    // Three frames, so that a message repeated on each frame would be counted three times.
    Frames(3);
    int lines = 0;
    // The line has to name both the object and the missing field, so that a reader of the log can
    // find the spot in the scene.
    for (const auto& l : engine->GetLog().Lines()) lines += l.find("Bare") != std::string::npos && l.find("slid") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace nw::test
