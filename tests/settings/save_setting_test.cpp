// The one control for the added settings: it opens at the stored value (the key's default in an
// empty store), stores a move in the key's own type and labels it; a key outside the list is
// reported once and nothing is stored under it.
#include <string>

#include "platform/prefs.h"
#include "settings/preference_keys.h"
#include "settings/save_setting.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Builds one settings row whose slider reports moves to SaveSetting on the same object. The label
// starts as "?", so a row that never writes it is noticed, and the slider is given no value, so
// its opening position has to come from the setting. With whole set, the slider holds whole
// numbers only.
std::string RowScene(const std::string& key, float min, float max, bool whole = true) {
    return R"({"objects": [{"name": "Row", "components": [{"type": "RectTransform"},
        {"type": "Slider", "minValue": )" + std::to_string(min) + R"(, "maxValue": )" + std::to_string(max) +
           R"(, "wholeNumbers": )" + (whole ? "true" : "false") + R"(, "onValueChanged": ["Row:SaveSetting.SaveValue"]},
        {"type": "SaveSetting", "key": ")" + key + R"(", "txt": "Row/Value"}],
      "children": [{"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}]}]})";
}

class SaveSettingRow : public EngineTest {
protected:
    // Looked up on every call, because a test loads the scene several times and a reference kept
    // from an earlier load would point at a row that is gone.
    Slider& Slid() { return *Get<Slider>("Row"); }
    std::string Label() { return Get<Text>("Row/Value")->text; }
};

TEST_F(SaveSettingRow, EachAddedKeyOpensAtItsDefaultAndStoresAMoveInItsType) {
    struct Case { prefkeys::PrefKey key; float min, max, moved; const char* opened; const char* shown; };
    // In every case the moved value differs from the default, so a move that wasn't stored can't
    // pass when the row is reopened. The opened and shown texts also fix the label's format: 1 has
    // no decimals and 0.25 keeps both.
    const Case cases[] = {
        {prefkeys::kAudioAmbienceVolume, 0, 1, 0.3f, "1", "0.3"},
        {prefkeys::kAudioEffectsVolume, 0, 1, 0.25f, "1", "0.25"},
        {prefkeys::kAudioInterfaceVolume, 0, 1, 0, "1", "0"},
        {prefkeys::kAudioMono, 0, 1, 1, "0", "1"},
        {prefkeys::kPlayerFieldOfView, 60, 100, 85, "60", "85"},
        {prefkeys::kPlayerInvertLook, 0, 1, 1, "0", "1"},
        {prefkeys::kPlayerLookDeadZone, 0, 1, 0.35f, "0.2", "0.35"},
        {prefkeys::kPlayerRunToggle, 0, 1, 1, "0", "1"},
        {prefkeys::kPlayerVibration, 0, 1, 0, "1", "0"},
        {prefkeys::kRenderReduceFlashing, 0, 1, 0, "1", "0"},
        {prefkeys::kRenderStaticStrength, 0, 1, 0.4f, "1", "0.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.key));
        // Float keys need a slider that accepts fractions; with whole numbers a move to 0.35
        // couldn't be held.
        const bool whole = c.key.type == prefkeys::PrefType::Int;
        LoadScene(RowScene(std::string(c.key.key), c.min, c.max, whole));
        Frames(1);
        EXPECT_EQ(Slid().Value(), c.key.defaultValue);
        EXPECT_EQ(Label(), c.opened);
        Slid().SetValue(c.moved);
        // Read straight after the move with no frame between, so the label must change within
        // SetValue.
        EXPECT_EQ(Label(), c.shown);
        const std::string k(c.key.key);
        if (c.key.type == prefkeys::PrefType::Int) {
            // -7 lies outside every slider range in the table, so getting it back can only mean
            // that nothing is stored under the key in that type. Float keys get the same check the
            // other way round.
            EXPECT_EQ(Prefs::GetInt(k, -7), static_cast<int>(c.moved));
            EXPECT_EQ(Prefs::GetFloat(k, -7), -7);  // never a float under an int key
        } else {
            EXPECT_EQ(Prefs::GetFloat(k, -7), c.moved);
            EXPECT_EQ(Prefs::GetInt(k, -7), -7);
        }
        // Reopened, it shows the stored value.
        LoadScene(RowScene(k, c.min, c.max, whole));
        Frames(1);
        // The reloaded row no longer opens at the default: for the field of view, 85 is expected
        // here where the first load gave 60.
        EXPECT_EQ(Slid().Value(), c.moved);
    }
}

TEST_F(SaveSettingRow, AnUnknownKeyIsReportedOnceAndStoresNothing) {
    LoadScene(RowScene("Assembly_Player_Invert_Lok", 0, 1));
    Frames(1);
    // Loading, this move and the frames after it are all occasions to report the key, yet just one
    // line may appear.
    Slid().SetValue(1);
    Frames(2);
    int lines = 0;
    for (const auto& l : engine->GetLog().Lines()) {
        lines += l.find("Row") != std::string::npos && l.find("Assembly_Player_Invert_Lok") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
    // Asked for in both types, since a value stored as a float might not show in an int read.
    EXPECT_EQ(Prefs::GetInt("Assembly_Player_Invert_Lok", -7), -7);
    EXPECT_EQ(Prefs::GetFloat("Assembly_Player_Invert_Lok", -7), -7);
}

}  // namespace
}  // namespace nw::test
