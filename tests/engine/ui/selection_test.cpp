// The current selection: navigation by geometry and by the neighbours a scene names, the select
// and deselect events, submit and cancel, and the repeat of a held direction.
#include <gtest/gtest.h>

#include <string>

#include "ui_fixture.h"

namespace nw::test {
namespace {

// A 3 x 3 grid of buttons 200 apart across and 150 down ("B" row column, row 0 at the top), a
// button far to the right of the middle row, and a probe for the wired events.
std::string Grid() {
    std::string s = R"({"objects": [{"name": "Probe", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "PointerProbe"}], "children": [)";
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const std::string name = "B" + std::to_string(row) + std::to_string(col);
            s += R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": [100, 50],
                "anchoredPosition": [)" + std::to_string((col - 1) * 200) + ", " + std::to_string((1 - row) * 150) +
                 R"(]}, {"type": "Button"}]},)";
        }
    }
    s += R"({"name": "Far", "components": [{"type": "RectTransform", "sizeDelta": [100, 50], "anchoredPosition": [560, 20]},
             {"type": "Button"}]}]}]})";
    return s;
}

class Navigation : public UiTest {
protected:
    void Load(const std::string& json) {
        LoadScene(json);
        Frames(1);  // laid out
    }
    void Select(const char* path) { EventSystem::SetSelectedGameObject(Object(path)); }
    std::string Selected() {
        GameObject* o = EventSystem::CurrentSelectedGameObject();
        return o ? o->Path() : "none";
    }
    // One press of a direction: the axis for a frame, then let go.
    void Press(const char* axis, float value) {
        In().SetAxis(axis, value);
        Frames(1);
        In().SetAxis(axis, 0);
        Frames(1);
    }
};

struct MoveCase {
    const char* name;
    const char* from;
    const char* axis;
    float value;
    const char* to;
};

class GeometryCases : public Navigation, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(GeometryCases, GoToTheNearestSelectableAhead) {
    Load(Grid());
    Select(GetParam().from);
    Press(GetParam().axis, GetParam().value);
    EXPECT_EQ(Selected(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, GeometryCases,
    ::testing::Values(MoveCase{"up", "Canvas/B11", "Vertical", 1, "Canvas/B01"},
                      MoveCase{"down", "Canvas/B11", "Vertical", -1, "Canvas/B21"},
                      MoveCase{"left", "Canvas/B11", "Horizontal", -1, "Canvas/B10"},
                      // The nearer of two ahead, though the farther lies more nearly in line.
                      MoveCase{"right_to_the_nearer", "Canvas/B11", "Horizontal", 1, "Canvas/B12"},
                      MoveCase{"past_the_grid_to_the_far_one", "Canvas/B12", "Horizontal", 1, "Canvas/Far"},
                      MoveCase{"nothing_above_the_top_row", "Canvas/B01", "Vertical", 1, "Canvas/B01"},
                      MoveCase{"nothing_left_of_the_left_column", "Canvas/B20", "Horizontal", -1, "Canvas/B20"},
                      MoveCase{"a_weak_push_does_not_count", "Canvas/B11", "Horizontal", 0.4f, "Canvas/B11"}),
    CaseName());

TEST_F(Navigation, ANeighbourTheSceneNamesWinsAndTheOtherDirectionsStayAutomatic) {
    Load(Grid());
    auto* middle = Get<Button>("Canvas/B11");
    middle->selectOnUp = Ref<GameObject>(Object("Canvas/B22"));
    Select("Canvas/B11");
    Press("Vertical", 1);
    EXPECT_EQ(Selected(), "Canvas/B22");
    Select("Canvas/B11");
    Press("Horizontal", 1);
    EXPECT_EQ(Selected(), "Canvas/B12");
}

TEST_F(Navigation, SkipsWidgetsThatAreNotInteractableOrTakeNoNavigation) {
    Load(Grid());
    Get<Button>("Canvas/B12")->interactable = false;
    Get<Button>("Canvas/B02")->navigation = NavigationMode::None;
    Get<Button>("Canvas/B22")->SetEnabled(false);
    Select("Canvas/B11");
    Press("Horizontal", 1);
    EXPECT_EQ(Selected(), "Canvas/Far");
    Get<Button>("Canvas/B01")->navigation = NavigationMode::None;
    Select("Canvas/B11");
    Press("Vertical", 1);
    EXPECT_EQ(Selected(), "Canvas/B00");  // B01 and B02 take no navigation
    // From a widget without navigation nothing moves, unless the scene names a neighbour.
    Get<Button>("Canvas/B11")->navigation = NavigationMode::None;
    Select("Canvas/B11");
    Press("Vertical", -1);
    EXPECT_EQ(Selected(), "Canvas/B11");
    Get<Button>("Canvas/B11")->selectOnDown = Ref<GameObject>(Object("Canvas/B20"));
    Press("Vertical", -1);
    EXPECT_EQ(Selected(), "Canvas/B20");
}

TEST_F(Navigation, AHeldDirectionRepeatsAfterItsDelay) {
    Load(Grid());
    Select("Canvas/B10");
    In().SetAxis("Horizontal", 1);
    Frames(1);
    EXPECT_EQ(Selected(), "Canvas/B11");
    Frames(27);  // under the half second
    EXPECT_EQ(Selected(), "Canvas/B11");
    Frames(5);
    EXPECT_EQ(Selected(), "Canvas/B12");
    Frames(7);  // then every tenth of a second
    EXPECT_EQ(Selected(), "Canvas/Far");
}

TEST_F(Navigation, SelectAndDeselectEventsFireOnceEach) {
    Load(Grid());
    auto* b00 = Get<Button>("Canvas/B00");
    Wire("Canvas/B00:Button.onSelect", R"(["Probe:UiProbe.Selected"])");
    Wire("Canvas/B00:Button.onDeselect", R"(["Probe:UiProbe.Deselect"])");
    // B01's deselect asks for another selection: refused, so the events stay one each.
    Wire("Canvas/B01:Button.onDeselect", R"(["Canvas/B02:Button.Select"])");
    auto* probe = Get<UiProbe>("Probe");

    b00->Select();
    b00->Select();
    EXPECT_TRUE(b00->IsSelected());
    EXPECT_EQ(probe->selected, 1);
    EXPECT_EQ(probe->deselected, 0);
    Press("Horizontal", 1);  // to B01
    EXPECT_EQ(Selected(), "Canvas/B01");
    EXPECT_EQ(probe->selected, 1);
    EXPECT_EQ(probe->deselected, 1);
    EventSystem::SetSelectedGameObject(Object("Canvas/B11"));
    EXPECT_EQ(Selected(), "Canvas/B11");
    EventSystem::SetSelectedGameObject(nullptr);
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(probe->deselected, 1);
}

TEST_F(Navigation, SubmitClicksTheSelectedButtonAndCancelGoesUpToWhoTakesIt) {
    Load(Grid());
    Wire("Canvas/B11:Button.onClick", R"(["Probe:UiProbe.Click"])");
    auto* b11 = Get<Button>("Canvas/B11");
    auto* probe = Get<UiProbe>("Probe");
    Select("Canvas/B11");
    In().SetButton("Submit", true);
    Frames(2);  // held: one click
    In().SetButton("Submit", false);
    Frames(1);
    EXPECT_EQ(probe->clicks, 1);
    b11->interactable = false;
    In().SetButton("Submit", true);
    Frames(1);
    In().SetButton("Submit", false);
    EXPECT_EQ(probe->clicks, 1);
    In().SetButton("Cancel", true);
    Frames(1);
    EXPECT_EQ(Get<PointerProbe>("Canvas")->cancels, 1);  // the canvas's probe, the button's parent
}

TEST_F(Navigation, ASelectionThatIsDestroyedReadsAsNone) {
    Load(Grid());
    Select("Canvas/B11");
    Scene::Destroy(*Object("Canvas/B11"));
    Frames(1);
    EXPECT_EQ(Selected(), "none");
    Press("Horizontal", 1);  // nothing to move from
    EXPECT_EQ(Selected(), "none");
}

}  // namespace
}  // namespace nw::test
