// The title's prompt shows the stored scheme's variant while a pad or the keyboard is connected,
// variant 0 on the touch path or for a scheme it has no variant of, and follows a pad that comes
// or goes.
#include <gtest/gtest.h>

#include "game/title_prompt.h"
#include "platform/prefs.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class Prompt : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(R"({"objects": [{"name": "Prompt",
          "components": [{"type": "TitlePrompt", "variants": ["Prompt/Touch", "Prompt/XBX", "Prompt/PS"]}],
          "children": [{"name": "Touch"}, {"name": "XBX"}, {"name": "PS"}]}]})");
    }
    std::vector<bool> Shown() {
        std::vector<bool> out;
        for (const char* v : {"Prompt/Touch", "Prompt/XBX", "Prompt/PS"}) out.push_back(Object(v)->ActiveSelf());
        return out;
    }
};

TEST_F(Prompt, ShowsTheVariantOfTheSchemeAndTheControlMode) {
    struct Case {
        const char* name;
        bool pad;
        int scheme;  // -100: leave the store as it is (the first cases: nothing stored yet)
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"touch, nothing stored", false, -100, {true, false, false}},
        {"pad, nothing stored", true, -100, {false, true, false}},
        {"touch, PS stored", false, 2, {true, false, false}},
        {"pad, PS", true, 2, {false, false, true}},
        {"pad, OFF", true, 0, {true, false, false}},
        {"pad, a scheme beyond the list", true, 3, {true, false, false}},
        {"pad, a negative scheme", true, -1, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scheme != -100) Prefs::SetInt("Assembly_Scheme_Controller", c.scheme);
        if (c.pad) engine->GetInput().ConnectGamepad("Pad");
        else engine->GetInput().DisconnectGamepad("Pad");
        Frames(1);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(Prompt, APadThatComesOrGoesSwitchesTheVariantInThatFrame) {
    Prefs::SetInt("Assembly_Scheme_Controller", 2);
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    engine->GetInput().ConnectGamepad("Pad");
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    engine->GetInput().DisconnectGamepad("Pad");
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace nw::test
