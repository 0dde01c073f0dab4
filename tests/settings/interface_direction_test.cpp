// The interface reads the stored language's way: Arabic mirrors it before the scene is first laid
// out and at once when the language control stores it, any other language (or a stored index
// outside the table) reads left to right; the settings row mirrors with it.
#include <string>

#include "engine/ui/ui_system.h"
#include "platform/prefs.h"
#include "settings/interface_direction.h"
#include "settings/language.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

TEST(DirectionOfLanguage, ArabicAloneReadsRightToLeft) {
    for (int language = -2; language <= static_cast<int>(kLanguageNames.size()) + 1; ++language) {
        SCOPED_TRACE(language);
        const bool arabic = language >= 0 && language < static_cast<int>(kLanguageNames.size()) &&
                            kLanguageNames[static_cast<size_t>(language)] == "Arabic";
        EXPECT_EQ(DirectionOfLanguage(language), arabic ? LayoutDirection::RightToLeft : LayoutDirection::LeftToRight);
    }
}

class InterfaceDirectionTest : public EngineTest {
protected:
    // A row as the settings list writes it: the name at the start, the value at the end.
    void Load() {
        LoadScene(R"({"objects": [{"name": "Direction", "components": [{"type": "InterfaceDirection"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Name", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                "pivot": [0, 0.5], "anchoredPosition": [20, 0], "sizeDelta": [200, 40]}]},
            {"name": "Value", "components": [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                "pivot": [1, 0.5], "anchoredPosition": [-20, 0], "sizeDelta": [100, 40]}]}]}]})");
    }
    LayoutDirection Now() const { return Interface::GetLayoutDirection(); }
    bool NameRightOfValue() {
        return Get<RectTransform>("Canvas/Name")->ScreenRect().x > Get<RectTransform>("Canvas/Value")->ScreenRect().x;
    }
};

TEST_F(InterfaceDirectionTest, FollowsTheStoredLanguageFromCreationAndAtOnceOnAChange) {
    Prefs::SetInt("Assembly_Language", 4);
    Load();
    EXPECT_EQ(Now(), LayoutDirection::RightToLeft);  // before the first layout
    Frames(1);
    EXPECT_TRUE(NameRightOfValue());
    struct Step {
        int language;
        LayoutDirection direction;
    } steps[] = {{0, LayoutDirection::LeftToRight}, {4, LayoutDirection::RightToLeft}, {9, LayoutDirection::LeftToRight},
                 {4, LayoutDirection::RightToLeft}, {57, LayoutDirection::LeftToRight}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.language);
        Prefs::SetInt("Assembly_Language", s.language);
        Frames(1);
        EXPECT_EQ(Now(), s.direction);
        EXPECT_EQ(Get<InterfaceDirection>("Direction")->rightToLeft, s.direction == LayoutDirection::RightToLeft);
        EXPECT_EQ(NameRightOfValue(), s.direction == LayoutDirection::RightToLeft);
    }
}

}  // namespace
}  // namespace nw::test
