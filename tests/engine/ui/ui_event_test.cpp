// UI event wiring in scene files: what it calls and with which argument, how a broken one is
// refused at load and by `--check`, and how scripts print it back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ui_fixture.h"

namespace nw::test {
namespace {

// The arguments are raw JSON members placed after the component's type, such as "onClick": [...].
// An empty one adds no comma, which keeps the JSON valid. Nothing is checked here, so broken
// wiring reaches the loader as written.
std::string Scene(const std::string& buttonFields, const std::string& sliderFields = "") {
    return R"({"objects": [{"name": "Probe", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "RectTransform"}, {"type": "Button")" +
           (buttonFields.empty() ? "" : ", " + buttonFields) + R"(}]},
        {"name": "Volume", "components": [{"type": "RectTransform"}, {"type": "Slider")" +
           (sliderFields.empty() ? "" : ", " + sliderFields) + "}]}]}]}";
}

using UiEventWiring = UiTest;

TEST_F(UiEventWiring, CallsEachEntryInOrderWithTheArgumentWrittenAfterIt) {
    // The argument is what follows the first space, read according to the method's parameter: 30
    // reaches Word as the string "30", and quotes keep two words together without becoming part of
    // the value.
    LoadScene(Scene(R"("onClick": ["Probe:UiProbe.Word forest", "Probe:UiProbe.Click", "Probe:UiProbe.Value 2.5",
        "Probe:UiProbe.Word 30", "Probe:UiProbe.Word \"two words\""])"));
    Get<Button>("Canvas/Go")->onClick.Invoke();
    auto* probe = Get<UiProbe>("Probe");
    EXPECT_EQ(probe->words, (std::vector<std::string>{"forest", "30", "two words"}));
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->values, std::vector<float>{2.5f});
}

TEST_F(UiEventWiring, AValueChangeGoesToFloatMethodsWrittenWithoutAnArgument) {
    LoadScene(Scene("", R"("onValueChanged": ["Probe:UiProbe.Value", "Probe:UiProbe.Value 7", "Probe:UiProbe.Click"])"));
    // The new value goes to the entry that has no argument of its own, the second entry keeps its
    // written 7, and Click, which takes nothing, is simply called. The probe therefore holds 0.25
    // and then 7.
    Get<Slider>("Canvas/Volume")->SetValue(0.25f);
    auto* probe = Get<UiProbe>("Probe");
    EXPECT_EQ(probe->values, (std::vector<float>{0.25f, 7}));
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(UiEventWiring, ACallWhoseComponentIsGoneIsSkipped) {
    LoadScene(Scene(R"("onClick": ["Probe:UiProbe.Click"])"));
    Scene::Destroy(*Object("Probe"));
    Frames(1);
    // Counted after the frame, so that anything logged while the object goes away is not blamed on
    // the call.
    const size_t before = engine->GetLog().Lines().size();
    Get<Button>("Canvas/Go")->onClick.Invoke();  // nothing to call, nothing said
    EXPECT_EQ(engine->GetLog().Lines().size(), before);
}

TEST_F(UiEventWiring, ScriptsPrintItAsTheSceneWroteIt) {
    LoadScene(Scene(R"("onClick": ["Probe:UiProbe.Word forest", "Probe:UiProbe.Value 2.5", "Probe:UiProbe.Click"])"));
    ScriptTargets targets(*engine);
    Value v;
    std::string error;
    ASSERT_TRUE(targets.Read("Canvas/Go:Button.onClick", v, error)) << error;
    // Comparing the whole text checks the order of the entries and the form of their arguments,
    // such as 2.5 and an unquoted word.
    EXPECT_EQ(FormatValue(v), R"(["Probe:UiProbe.Word forest", "Probe:UiProbe.Value 2.5", "Probe:UiProbe.Click"])");
}

// The name becomes part of the test's name through CaseName, so it must be unique and use only
// letters, digits and underscores. The problem is a fragment of the expected message, not all of
// it.
struct BrokenCase {
    const char* name;
    const char* field;  // "onClick": ... on the button
    const char* problem;
};

// UiTest supplies the engine with the probe types registered, and the second base supplies
// GetParam.
class BrokenWiring : public UiTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenWiring, IsRefusedAtLoadNamingTheFieldAndTheEntry) {
    std::string problem;
    EXPECT_FALSE(engine->LoadSceneFromText("test", Scene(GetParam().field), problem));
    // The component and field must be named whatever the mistake; the next check looks for the
    // reason of this case. Entries count from 0, so the bad second entry of unknown_method is
    // reported as entry 1.
    EXPECT_NE(problem.find("component Button, field onClick: "), std::string::npos) << problem;
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWiring,
    ::testing::Values(
        BrokenCase{"unknown_object", R"("onClick": ["Nowhere:UiProbe.Click"])", R"(entry 0: no object at path "Nowhere")"},
        BrokenCase{"unknown_type", R"("onClick": ["Probe:Nope.Click"])", R"("Nope" is not a component type)"},
        BrokenCase{"component_not_there", R"("onClick": ["Probe:Button.Select"])", R"(object "Probe" has no Button)"},
        BrokenCase{"unknown_method", R"("onClick": ["Probe:UiProbe.Click", "Probe:UiProbe.Klick"])",
                   R"(entry 1: UiProbe has no method "Klick")"},
        BrokenCase{"wrong_argument_type", R"("onClick": ["Probe:UiProbe.Value fast"])",
                   "UiProbe.Value(float): expected a number, got a string"},
        BrokenCase{"missing_argument", R"("onClick": ["Probe:UiProbe.Value"])", "needs an argument of type float"},
        BrokenCase{"argument_to_none", R"("onClick": ["Probe:UiProbe.Click now"])", "takes no argument"},
        BrokenCase{"no_type", R"("onClick": ["Probe.Click"])", R"(expected "path:Type.Method")"},
        BrokenCase{"no_method", R"("onClick": ["Probe:UiProbe."])", "expected a method name"},
        BrokenCase{"not_a_string", R"("onClick": [5])", "entry 0: expected a string"},
        BrokenCase{"not_a_list", R"("onClick": "Probe:UiProbe.Click")", "expected an array"}),
    CaseName());

TEST(UiEventCheck, NightwoodCheckReportsBrokenWiring) {
    namespace fs = std::filesystem;
    RegisterGameTypes();
    // The type registry outlives a single test, and a UiTest run earlier in the same process may
    // have added the probe already.
    if (!Types().Find("UiProbe")) Types().RegisterComponent<UiProbe>("UiProbe");
    // The process id keeps test runs going on side by side out of each other's folder.
    const fs::path dir = fs::path(::testing::TempDir()) / ("nw_ui_check_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // completely written before the engine reads them.
    std::ofstream(dir / "project.json") << R"({"layers": ["Default"], "rayIgnoreLayer": "Default"})";
    std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["menu"]})";
    // Only the button is wrong: UiProbe has no method Loading. The slider's Value entry has no
    // argument but is valid, because the slider passes its own value, so exactly one problem is
    // expected below.
    std::ofstream(dir / "scenes/menu.json") << Scene(R"("onClick": ["Probe:UiProbe.Loading forest"])",
                                                     R"("onValueChanged": ["Probe:UiProbe.Value"])");
    EngineOptions o;
    o.gameDir = dir.string();
    o.echoLog = false;
    Engine e(o);
    std::vector<std::string> problems;
    ASSERT_TRUE(e.LoadProject(problems));
    // Loading the project succeeds despite the bad scene; the wiring is reported by this check,
    // whose result replaces the list passed to LoadProject.
    problems = e.CheckAll();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(R"(object "Canvas/Go", component Button, field onClick: entry 0: UiProbe has no method "Loading")"),
              std::string::npos)
        << problems[0];
    fs::remove_all(dir);
}

}  // namespace
}  // namespace nw::test
