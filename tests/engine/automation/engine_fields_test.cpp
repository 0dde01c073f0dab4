// engine.* targets are fields of the registered "Engine" type, and fields registered as
// properties (read and written through functions) reach scripts the way member fields do.
#include "engine/automation/engine_fields.h"

#include <sstream>
#include <string>

#include "engine/automation/script_runner.h"
#include "engine/automation/type_listing.h"
#include "platform/reflect.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// A dial whose percentage is kept as a fraction; the number of turns is only read.
class PropertyProbe : public Component {
public:
    float fraction = 0.5f;
    std::vector<int> turns{1, 2, 3};

    static float Percent(const PropertyProbe& p) { return p.fraction * 100; }
    // A refusal returns false with the reason in `error` before `fraction` is touched, so the old
    // value stays. Setting 120 therefore ends in the script error "percent: percent is at most
    // 100", with the field name put in front by the caller; setting 20 stores 0.2.
    static bool SetPercent(PropertyProbe& p, const float& percent, std::string& error) {
        if (percent > 100) {
            error = "percent is at most 100";
            return false;
        }
        p.fraction = percent / 100;
        return true;
    }
    static const std::vector<int>& Turns(const PropertyProbe& p) { return p.turns; }

    // `percent` gets a getter and a setter, `turns` a getter alone, which is why a script's `set`
    // on `turns` is refused with "cannot be set".
    static void Reflect(TypeBuilder<PropertyProbe>& t) {
        t.Property<&Percent, &SetPercent>("percent");
        t.Property<&Turns>("turns");
    }
};

class EngineFieldsTest : public EngineTest {
protected:
    // The type has to be registered before LoadScene, whose JSON names it. The two objects loaded
    // here are also the count that the `objects` field is expected to give.
    void SetUp() override {
        Types().RegisterComponent<PropertyProbe>("PropertyProbe");
        EngineTest::SetUp();
        LoadScene(R"({"objects": [{"name": "Dial", "components": [{"type": "PropertyProbe"}]}, {"name": "Other"}]})");
        probe = Get<PropertyProbe>("Dial");
        ASSERT_NE(probe, nullptr);
    }
    // Runs the lines and returns the exit status; `out` and `err` keep what they printed.
    int Run(const std::string& text) {
        // The streams outlive a run, so without clearing them a check could match text left by an
        // earlier one.
        out.str("");
        err.str("");
        ScriptRunner runner(*engine, out, err, [this] { engine->RunFrame(); });
        return runner.RunText(text, "case.nws");
    }
    PropertyProbe* probe = nullptr;
    std::ostringstream out, err;
};

// Engine state is set directly and then read back by field name, with values that differ enough to
// expose a field wired to the wrong state. Fractions such as 1.25 and 0.125 are exact in binary,
// so their text carries no rounding digits.
TEST_F(EngineFieldsTest, EachEngineFieldReadsItsOwnState) {
    Clock& clock = engine->GetClock();
    clock.gameTime = 1.25;
    clock.realtime = 2.5;
    clock.deltaTime = 0.125f;
    clock.frameCount = 7;
    engine->App().vibrations = 3;
    engine->App().targetFrameRate = 30;
    engine->App().openedUrls = {"https://example.org/a"};
    engine->Mix().listenerVolume = 0.75f;
    engine->GetLog().Write(Log::Level::Warning, "a lamp flickers");
    engine->Quit();
    // The file: address queued next is refused, so two Queue calls leave `httpPending` at 1.
    engine->Http().Queue("http://127.0.0.1:1/never-driven");  // no network backend: it stays queued
    engine->Http().Queue("file:///refused");
    AdsState& ads = engine->Ads();
    ads.calls = 4;
    HouseCreative creative;
    ads.banners.resize(3);
    // Of three banners one counts as shown: the first has a creative, the second has one but is
    // hidden, the third has none. This tells `adBanners` (3) from `adBannersShown` (1).
    ads.banners[0].creative.house = &creative;
    ads.banners[1].creative.house = &creative;
    ads.banners[1].hidden = true;
    ads.interstitials.resize(1);
    ads.interstitials[0].showing = true;
    struct Case {
        const char* field;
        const char* value;
    } cases[] = {
        {"buildIndex", "-1"},     {"time", "1.25"},
        {"realtime", "2.5"},      {"deltaTime", "0.125"},
        {"frame", "7"},           {"objects", "2"},
        {"vibrations", "3"},      {"targetFrameRate", "30"},
        {"listenerVolume", "0.75"}, {"quit", "true"},
        {"openedUrls", R"(["https://example.org/a"])"},
        {"httpPending", "1"},     {"adsBackend", R"("house")"},
        {"adsCalls", "4"},        {"adBanners", "3"},
        {"adBannersShown", "1"},  {"adInterstitialShowing", "true"},
    };
    // The frame callback does nothing, since a real frame could change the clock values set above
    // before they are read.
    ScriptRunner runner(*engine, out, err, [] {});
    for (const Case& c : cases) {
        Value v;
        std::string error;
        ASSERT_TRUE(runner.Read(std::string("engine.") + c.field, v, error)) << c.field << ": " << error;
        EXPECT_EQ(FormatValue(v), c.value) << c.field;
    }
    EXPECT_EQ(Run("expect engine.log has warning: a lamp flickers"), 0) << err.str();
}

TEST_F(EngineFieldsTest, PropertiesAreReadAndSetThroughTheirFunctions) {
    struct Case {
        const char* line;
        int exit;
        const char* shown;  // what print shows, or the error's reason
    } cases[] = {
        {"print Dial:PropertyProbe.percent", 0, "Dial:PropertyProbe.percent = 50"},
        {"print Dial:PropertyProbe.turns", 0, "Dial:PropertyProbe.turns = [1, 2, 3]"},
        {"set Dial:PropertyProbe.percent 20\nprint Dial:PropertyProbe.percent", 0, "Dial:PropertyProbe.percent = 20"},
        {"set Dial:PropertyProbe.percent 120", 2, "percent: percent is at most 100"},
        {"set Dial:PropertyProbe.percent lots", 2, "percent: expected a number, got a string"},
        {"set Dial:PropertyProbe.turns [4]", 2, "PropertyProbe field \"turns\" cannot be set"},
        {"set engine.timeScale 0.5\nprint engine.timeScale", 0, "engine.timeScale = 0.5"},
        {"set engine.timeScale true", 2, "expected a number, got a bool"},
        {"set engine.log []", 2, "engine field \"log\" cannot be set"},
    };
    for (const Case& c : cases) {
        // A row may have stored another value (20 leaves 0.2), so each one starts again from 50
        // percent.
        probe->fraction = 0.5f;
        EXPECT_EQ(Run(c.line), c.exit) << c.line << "\n" << err.str();
        if (c.exit == 0) EXPECT_EQ(out.str(), std::string(c.shown) + "\n") << c.line;
        else EXPECT_NE(err.str().find(std::string("case.nws:1: ") + c.shown + "\n"), std::string::npos) << err.str();
    }
    EXPECT_EQ(Run("set Dial:PropertyProbe.percent 25"), 0);
    EXPECT_EQ(probe->fraction, 0.25f) << "the setter stored it";
}

TEST_F(EngineFieldsTest, TheEngineTypeIsNoComponentAndStaysOutOfTheTypeListing) {
    const TypeInfo& type = EngineFields::Type();
    // Addresses are compared: the lookup must give the very same TypeInfo, not an equal copy.
    EXPECT_EQ(Types().Find("Engine"), &type);
    EXPECT_FALSE(type.isComponent);
    EXPECT_EQ(ListTypesMarkdown(Types()).find("### Engine\n"), std::string::npos) << "scenes cannot name it";
    // Although the registry finds "Engine" by name, a component target naming it is refused as
    // unknown.
    EXPECT_EQ(Run("print Dial:Engine.scene"), 2);
    EXPECT_NE(err.str().find("unknown component type \"Engine\""), std::string::npos) << err.str();
}

}  // namespace
}  // namespace nw::test
