// A rebinding row as the controls list has it: both sides of its binding named by the prompt
// scheme and the stored language, the wait shown, and a shared input marked on the row.
#include <SDL_mouse.h>

#include <string>

#include "platform/prefs.h"
#include "settings/binding_words.h"
#include "settings/preference_keys.h"
#include "settings/rebind_control.h"
#include "settings/translation.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

constexpr const char* kRow = R"({"objects": [
  {"name": "List", "components": [{"type": "BindingWords"}], "children": [
    {"name": "Run", "components": [{"type": "RebindControl", "binding": "Run", "txt": "List/Run/Value:Text",
                                    "label": "List/Run/Label:Text", "words": "List:BindingWords"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Run"}]},
                  {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

class RebindRow : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rightClick.texts = {"Right click", "Clic derecho"};
        waiting.texts = {"Press a key or button", "Pulsa una tecla o botón"};
        LoadScene(kRow);
        BindingWords* w = Get<BindingWords>("List");
        ASSERT_NE(w, nullptr);
        w->mouseRight = &rightClick;
        w->waiting = &waiting;
        Frames(1);
    }
    std::string Shown() {
        Frames(1);
        return Get<Text>("List/Run/Value")->text;
    }
    void Bind(const char* slot, BoundKind kind, int code) {
        LiveBindings& live = engine->GetInput().Bindings();
        ASSERT_TRUE(live.Listen(slot));
        ASSERT_TRUE(live.Offer({kind, code, 1}));
    }
    Translation rightClick, waiting;
};

TEST_F(RebindRow, NamesBothSidesByTheSchemeAndTheLanguage) {
    struct Case {
        int scheme;
        int language;
        const char* shown;
    };
    const Case cases[] = {
        {1, 0, "Left Shift   LB"},
        {2, 0, "Left Shift   L1"},
        {0, 0, "Left Shift"},  // no pad prompts anywhere, none here
    };
    for (const Case& c : cases) {
        Prefs::SetInt(prefkeys::kSchemeController.key, c.scheme);
        Prefs::SetInt(prefkeys::kLanguage.key, c.language);
        EXPECT_EQ(Shown(), c.shown) << c.scheme;
    }
    // A change of binding is shown at once, in the stored language.
    Prefs::SetInt(prefkeys::kSchemeController.key, 1);
    Prefs::SetInt(prefkeys::kLanguage.key, 1);
    Bind("Run", BoundKind::MouseButton, SDL_BUTTON_RIGHT);
    EXPECT_EQ(Shown(), "Clic derecho   LB");
}

TEST_F(RebindRow, ShowsTheWaitAndThenTheNewInput) {
    Prefs::SetInt(prefkeys::kLanguage.key, 1);
    Get<RebindControl>("List/Run")->Listen();
    EXPECT_EQ(Shown(), "Pulsa una tecla o botón");
    ASSERT_TRUE(engine->GetInput().Bindings().Offer({BoundKind::Key, SDL_SCANCODE_Q, 1}));
    EXPECT_EQ(Shown(), "Q   LB");
    // A list closed while its row waits leaves no wait behind.
    Get<RebindControl>("List/Run")->Listen();
    Object("List")->SetActive(false);
    EXPECT_EQ(engine->GetInput().Bindings().Listening(), "");
}

TEST_F(RebindRow, MarksTheSideAnotherBindingShares) {
    Bind("Action", BoundKind::Key, SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(Shown(), "<color=#f2594d>! Left Shift</color>   LB");
    engine->GetInput().Bindings().Reset("Action");
    Bind("Action", BoundKind::PadButton, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(Shown(), "Left Shift   <color=#f2594d>! LB</color>");
}

// A text that names the controls (the rules) writes each binding as the rows do: the keyboard
// side, or with ":pad" the pad side in the prompt scheme (XBX names without one), live.
TEST_F(RebindRow, ExpandsTheBindingsNamedInAText) {
    const BindingWords* w = Get<BindingWords>("List");
    struct Case {
        const char* text;
        int scheme;
        const char* expanded;
        const char* unknown;
    };
    const Case cases[] = {
        {"run with {Run} or {Run:pad}.", 1, "run with Left Shift or LB.", ""},
        {"run with {Run} or {Run:pad}.", 2, "run with Left Shift or L1.", ""},
        {"{Run:pad}", 0, "LB", ""},
        {"{Vertical+}{Horizontal-}{Vertical-}{Horizontal+}", 1, "WASD", ""},
        {"{Jump} and {Run}", 1, "{Jump} and Left Shift", "\"Jump\""},
        {"{} {Run", 1, "{} {Run", "\"\""},
        {"no names", 1, "no names", ""},
    };
    for (const Case& c : cases) {
        std::string unknown;
        EXPECT_EQ(w->Expand(c.text, c.scheme, 0, &unknown), c.expanded) << c.text;
        EXPECT_EQ(unknown, c.unknown) << c.text;
    }
    Bind("Run", BoundKind::Key, SDL_SCANCODE_G);
    EXPECT_EQ(w->Expand("{Run}", 1, 0), "G");
}

TEST_F(RebindRow, ABindingTheSetDoesNotHaveIsOneAuthoringLine) {
    Get<RebindControl>("List/Run")->binding = "Jump";
    Get<RebindControl>("List/Run")->Listen();
    Get<RebindControl>("List/Run")->Listen();
    EXPECT_EQ(engine->GetInput().Bindings().Listening(), "");
    int lines = 0;
    for (const std::string& l : engine->GetLog().Lines()) lines += l.find("names no axis or button") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace nw::test
