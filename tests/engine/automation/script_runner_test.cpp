// Scenario scripts on a small scene: what print shows, what set and expect do to components and
// the engine, each comparison, the exit status and the line it names, and the frame commands.
#include "engine/automation/script_runner.h"

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "support/engine_fixture.h"
#include "support/hostile_files.h"

namespace nw::test {
namespace {

// Each test runs a scenario script against the fixture's live engine and judges it by its exit
// status, by the text in the two streams and by the state left in the scene. ScriptProbe is the
// target: it has fields of several kinds to print, set and compare, methods to call, and an Update
// that logs button edges by frame number. The probe type must be registered before the scene
// naming it is loaded, which SetUp sees to. Run empties both streams before each script, but
// engine and scene live on, so a later script in a test sees what an earlier one changed.
class ScriptProbe : public Component {
public:
    float speed = 0;
    std::string label;
    Vec3 offset;
    bool armed = false;
    std::vector<float> weights;
    int hits = 0;
    // Frames on which "Fire" went down and up, the first few of each.
    std::array<int, 4> downFrames{};
    std::array<int, 4> upFrames{};
    // Both the number of slots filled and the index of the next one. They stop at 4, so they count
    // recorded edges, not every edge that happened.
    size_t downs = 0, ups = 0;

    // Polled once per frame. The size test stands before the indexed write, so a fifth edge is
    // dropped instead of running past the array.
    void Update() override {
        if (Input::GetButtonDown("Fire") && downs < downFrames.size()) downFrames[downs++] = Time::FrameCount();
        if (Input::GetButtonUp("Fire") && ups < upFrames.size()) upFrames[ups++] = Time::FrameCount();
    }
    void Say(std::string text) { label = std::move(text); }
    void Boost(float by) { speed += by; }
    // Reached through a script's call command and unrelated to the button of the same name: button
    // edges go to downFrames and upFrames, never to hits.
    void Fire() { ++hits; }

    // The names given here are the ones scripts use after the component. The edge logs are left
    // out, so the tests read them straight from C++.
    static void Reflect(TypeBuilder<ScriptProbe>& t) {
        NW_FIELD(t, speed);
        NW_FIELD(t, label);
        NW_FIELD(t, offset);
        NW_FIELD(t, armed);
        NW_FIELD(t, weights);
        // Marked as run-time state, which the scene below leaves unset. Scripts can still print it
        // and set it.
        NW_FIELD(t, hits, FieldAccess::Runtime);
        NW_METHOD(t, Say);
        NW_METHOD(t, Boost);
        NW_METHOD(t, Fire);
    }
};

class Scripts : public EngineTest {
protected:
    // Registration comes first because the scene text names ScriptProbe by its registered type
    // name.
    void SetUp() override {
        Types().RegisterComponent<ScriptProbe>("ScriptProbe");
        EngineTest::SetUp();
        // P gives its scene fields values that differ from the defaults, so a print of a default
        // would be noticed. The second object keeps the defaults and has a space in its name, to
        // try paths that are not one word.
        LoadScene(R"({"objects": [
            {"name": "P", "position": [1, 2, 3], "components": [{"type": "ScriptProbe", "speed": 1.5,
                "label": "say \"hi\"", "offset": [1, 2.5, -3], "armed": true, "weights": [0.5, 2]}]},
            {"name": "Two Words", "components": [{"type": "ScriptProbe"}]}
        ]})");
        probe = Get<ScriptProbe>("P");
        // A fatal failure in SetUp keeps the test body from running, so the tests use probe
        // without a null check.
        ASSERT_NE(probe, nullptr);
    }
    // Returns the exit status: 0 when the script ran through, 1 for a failed expect, 2 for a
    // script error.
    int Run(std::string_view text) {
        out.str("");
        err.str("");
        // The runner is handed a callback for advancing a frame. A new runner per script means
        // nothing the runner object itself holds carries over.
        ScriptRunner runner(*engine, out, err, [this] { engine->RunFrame(); });
        // The second argument is the name that messages put before the line number, as in
        // "case.nws:4:".
        return runner.RunText(text, "case.nws");
    }
    // Points into the scene loaded by SetUp. It stays usable because no script here succeeds in
    // loading another scene.
    ScriptProbe* probe = nullptr;
    std::ostringstream out, err;
};

TEST_F(Scripts, PrintShowsTargetAndValueAsSceneFilesWriteThem) {
    // Values come out in JSON form: strings quoted and escaped, vectors as arrays. Targets with a
    // space, such as Two Words and Master Volume, need no quotes.
    struct Case {
        const char* target;
        const char* value;
    } cases[] = {
        {"P:ScriptProbe.speed", "1.5"},
        {"P:ScriptProbe.label", R"("say \"hi\"")"},
        {"P:ScriptProbe.offset", "[1, 2.5, -3]"},
        {"P:ScriptProbe.armed", "true"},
        {"P:ScriptProbe.weights", "[0.5, 2]"},
        {"P:ScriptProbe.hits", "0"},
        {"P:ScriptProbe.enabled", "true"},
        {"P:Transform.position", "[1, 2, 3]"},
        {"P:GameObject.name", R"("P")"},
        {"Two Words:ScriptProbe.speed", "0"},
        {"engine.scene", R"("test")"},
        {"engine.frame", "0"},
        {"engine.timeScale", "1"},
        {"engine.mixer.Master Volume", "0"},
        {"engine.openedUrls", "[]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(std::string("print ") + c.target), 0) << err.str();
        EXPECT_EQ(out.str(), std::string(c.target) + " = " + c.value + "\n");
    }
    // Nine significant digits: a float shows what it holds.
    probe->speed = 0.1f;
    // One third is held as the nearest float, which nine digits show as 0.333333343. Nine
    // significant digits are enough to tell any two floats apart.
    probe->offset = {1.0f / 3.0f, -29.1822f, 1e10f};
    // Both prints belong to one run, so their lines gather in out in script order.
    EXPECT_EQ(Run("print P:ScriptProbe.speed\nprint P:ScriptProbe.offset"), 0) << err.str();
    EXPECT_EQ(out.str(), "P:ScriptProbe.speed = 0.100000001\nP:ScriptProbe.offset = [0.333333343, -29.1821995, 1e+10]\n");
}

TEST_F(Scripts, SetChangesComponentObjectAndEngineFields) {
    // One command per line. The value is the rest of the line, so it may hold spaces, and in the
    // quoted case a colon, without being cut short.
    int rc = Run(R"(set P:ScriptProbe.speed 4.25
set P:ScriptProbe.label You Win!
set Two Words:ScriptProbe.label "quoted: text"
set P:ScriptProbe.offset [0, -1, 2]
set P:ScriptProbe.weights []
set P:ScriptProbe.hits 3
set P:Transform.position [5, 6, 7]
set engine.timeScale 0.5
set engine.mixer.Master Volume -20
set P:ScriptProbe.enabled false
set Two Words:GameObject.active false
)");
    // Fatal, since a script stops at its first error and the checks below would then report lines
    // that never ran.
    ASSERT_EQ(rc, 0) << err.str();
    EXPECT_EQ(probe->speed, 4.25f);
    EXPECT_EQ(probe->label, "You Win!") << "bare words are a string";
    EXPECT_EQ(Get<ScriptProbe>("Two Words")->label, "quoted: text");
    EXPECT_EQ(probe->offset, (Vec3{0, -1, 2}));
    // P started with two weights, so an empty array replaces the contents and does not append to
    // them.
    EXPECT_TRUE(probe->weights.empty());
    EXPECT_EQ(probe->hits, 3) << "scripts may set the game's own state";
    EXPECT_EQ(Object("P")->GetTransform().Position(), (Vec3{5, 6, 7}));
    EXPECT_EQ(engine->GetClock().timeScale, 0.5f);
    // Zero is also the volume before the script, so only a lookup that succeeds and writes -20
    // passes.
    float master = 0;
    ASSERT_TRUE(engine->GetAssets().Find<AudioMixer>("Main")->GetFloat("Master Volume", master));
    EXPECT_EQ(master, -20.0f);
    EXPECT_FALSE(probe->Enabled());
    EXPECT_FALSE(Object("Two Words")->ActiveSelf());
    // And expect reads back what set wrote, the mixer parameter with its space included.
    EXPECT_EQ(Run("expect engine.mixer.Master Volume == -20\nexpect engine.timeScale == 0.5\n"
                  "expect P:ScriptProbe.label == \"You Win!\""),
              0)
        << err.str();
}

TEST_F(Scripts, EveryComparisonHoldsOrFailsAsWritten) {
    // A large value makes the relative tolerance of ~= visible: against 1000.9 it is 1.0009 and
    // the difference is 0.9, so it holds; against 1001.5 it is 1.0015 and the difference is 1.5,
    // so it fails.
    probe->speed = 1000;
    // For arrays ~= works entry by entry and needs equal lengths, while has looks for text inside
    // a string or for an entry in an array. The offset compared by == with -3.0000001 holds
    // because that number rounds to the float -3.
    struct Case {
        const char* expect;
        int exit;
    } cases[] = {
        {"P:ScriptProbe.speed == 1000", 0},       {"P:ScriptProbe.speed == 999", 1},
        {"P:ScriptProbe.speed != 999", 0},        {"P:ScriptProbe.speed != 1000", 1},
        {"P:ScriptProbe.speed < 1001", 0},        {"P:ScriptProbe.speed < 1000", 1},
        {"P:ScriptProbe.speed <= 1000", 0},       {"P:ScriptProbe.speed <= 999.5", 1},
        {"P:ScriptProbe.speed > 999", 0},         {"P:ScriptProbe.speed > 1000", 1},
        {"P:ScriptProbe.speed >= 1000", 0},       {"P:ScriptProbe.speed >= 1000.5", 1},
        // Above 1, ~= allows 0.1% of the expected value.
        {"P:ScriptProbe.speed ~= 1000.9", 0},     {"P:ScriptProbe.speed ~= 999.1", 0},
        {"P:ScriptProbe.speed ~= 1001.5", 1},     {"P:ScriptProbe.speed ~= 998", 1},
        {"P:ScriptProbe.offset ~= [1.0005, 2.5, -3.002]", 0},
        {"P:ScriptProbe.offset ~= [1.01, 2.5, -3]", 1},
        {"P:ScriptProbe.label == \"say \\\"hi\\\"\"", 0},
        {"P:ScriptProbe.label != \"say\"", 0},
        {"P:ScriptProbe.label has hi", 0},        {"P:ScriptProbe.label has bye", 1},
        {"P:ScriptProbe.weights has 2", 0},       {"P:ScriptProbe.weights has 3", 1},
        {"P:ScriptProbe.weights == [0.5, 2]", 0}, {"P:ScriptProbe.armed == true", 0},
        {"P:ScriptProbe.armed == false", 1},      {"P:GameObject.name == \"P\"", 0},
        {"engine.scene == \"test\"", 0},          {"engine.scene has es", 0},
        // An actual value of another kind than the expected one fails the expectation...
        {"P:ScriptProbe.label < 3", 1},           {"P:ScriptProbe.armed ~= 1", 1},
        {"P:ScriptProbe.offset ~= [1, 2.5]", 1},  {"P:ScriptProbe.speed has 1", 1},
        {"P:ScriptProbe.offset == [1, 2.5, -3.0000001]", 0},
        // ... while a script value the operator cannot use is the script's own error.
        {"P:ScriptProbe.speed < \"many\"", 2},   {"P:ScriptProbe.speed ~= true", 2},
        {"P:ScriptProbe.speed", 2},               {"P:ScriptProbe.speed ==", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(std::string("expect ") + c.expect), c.exit) << c.expect << "\n" << err.str();
    }
}

// The allowance is the larger of 0.001 and 0.1% of the expected value. For 0.5 against 0.502 it is
// 0.001 and the difference 0.002 fails; for -29.1834 against -29.18 it is about 0.029 and the
// difference 0.0034 holds.
TEST_F(Scripts, NearlyEqualMeansWithinAThousandthOrATenthOfAPercent) {
    struct Case {
        float actual;
        const char* expected;
        bool holds;
    } cases[] = {
        {0.5f, "0.5009", true},    {0.5f, "0.4991", true},  {0.5f, "0.502", false},
        {0, "0.001", true},        {0, "-0.0011", false},   {1, "1.001", true},
        {-29.1834f, "-29.18", true}, {-29.1834f, "-29.15", false},
        {0.1f, "0.1", true},
    };
    for (const Case& c : cases) {
        probe->speed = c.actual;
        EXPECT_EQ(Run(std::string("expect P:ScriptProbe.speed ~= ") + c.expected), c.holds ? 0 : 1)
            << c.actual << " ~= " << c.expected;
    }
    // == takes a float field at its float value, as the printout shows it.
    probe->speed = 0.1f;
    // The float nearest 0.1 is not the double 0.1, so comparing the two as doubles would fail. The
    // expected number has to be narrowed to a float first.
    EXPECT_EQ(Run("expect P:ScriptProbe.speed == 0.1"), 0);
}

TEST_F(Scripts, AFailedExpectEndsTheRunWithExitOneAndItsLine) {
    int rc = Run("set P:ScriptProbe.speed 2\n# a comment line\n\nexpect P:ScriptProbe.speed > 5\nset P:ScriptProbe.speed 9\n");
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(probe->speed, 2.0f) << "nothing after the failed expect runs";
    // Two messages share the line number: the first repeats the command, the second gives the
    // value actually found.
    EXPECT_NE(err.str().find("case.nws:4: expect failed: expect P:ScriptProbe.speed > 5"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("case.nws:4: actual value 2"), std::string::npos) << err.str();
}

TEST_F(Scripts, ScriptErrorsEndTheRunWithExitTwoAndNameTheLine) {
    // Every entry is well-formed up to one mistake, and reason is the part of the message that
    // must name it.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"print Nobody:ScriptProbe.speed", "no object at path \"Nobody\""},
        {"print P:Lantern.speed", "unknown component type \"Lantern\""},
        {"print P:ScriptProbe.sped", "ScriptProbe has no field \"sped\""},
        {"print P:Transform.colour", "Transform has no field \"colour\""},
        {"print P:ScriptProbe", "no field or method after the component"},
        {"print engine.weather", "unknown engine field \"weather\""},
        {"print engine.mixer.Volume", "no mixer exposes \"Volume\""},
        {"set P:ScriptProbe.speed fast", "speed: expected a number, got a string"},
        {"set engine.frame 3", "engine field \"frame\" cannot be set"},
        {"set engine.timeScale -1", "timeScale is a number of 0 or more"},
        {"call P:ScriptProbe.Dance", "ScriptProbe has no method \"Dance\""},
        {"call P:ScriptProbe.Fire 3", "ScriptProbe.Fire: takes no argument"},
        {"call P:ScriptProbe.Say", "ScriptProbe.Say: needs an argument of type string"},
        {"call P:ScriptProbe.Boost \"much\"", "ScriptProbe.Boost: expected a number, got a string"},
        {"frames many", "frames needs a whole number"},
        {"scene nowhere", "there is no scene \"nowhere\" in the build list"},
        // Numbers past what the run or the field can hold are said as such, not taken.
        {"seconds 1e300", "seconds 1e+300 at a step of 0.0166666667 s is 6e+301 frames, more than a run counts"},
        {"set engine.timeScale 1e39", "1e+39 is beyond the range of a float"},
        {"set P:ScriptProbe.offset [0, 1e39, 0]", "offset: 1e+39 is beyond the range of a float"},
        {"set P:ScriptProbe.speed 1e-300", "speed: 1e-300 is too small for a float (it would read as 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        int rc = Run(std::string("frames 1\n\n") + c.line + "\nset P:ScriptProbe.speed 9\n");
        EXPECT_EQ(rc, 2);
        EXPECT_NE(err.str().find(std::string("case.nws:3: script error: ") + c.line), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(std::string("case.nws:3: ") + c.reason), std::string::npos) << err.str();
        // 1.5 is the scene's value, so this also shows that a refused set or call on speed itself
        // leaves the field untouched.
        EXPECT_EQ(probe->speed, 1.5f) << "nothing after the error runs";
    }
}

TEST_F(Scripts, SecondsRunsFramesOfTheStepEvenWhilePaused) {
    // At the starting step of 1/60 s, 0.5 seconds is 30 frames. With the step at 0.1, one second
    // adds 10 and makes 40, then two frames make 42, and zero seconds adds none. Counting by step
    // and not by game time is what lets this end at a time scale of 0, where game time stays at 0.
    ASSERT_EQ(Run("set engine.timeScale 0\nseconds 0.5\nexpect engine.frame == 30\nexpect engine.time == 0\n"
                  "expect engine.realtime ~= 0.5\nstep 0.1\nseconds 1\nexpect engine.frame == 40\n"
                  "frames 2\nexpect engine.frame == 42\nseconds 0\nexpect engine.frame == 42"),
              0)
        << err.str();
}

TEST_F(Scripts, PressShowsItsEdgeOnTheNextFrame) {
    // Frames 1 and 2 pass before the press, so frame 3 is the first to see it. Frames 3 to 5 run
    // with the button held, the release shows on 6, and after frame 7 the second press shows on 8.
    // The closing "frames 1" is needed: without it no Update would see that press.
    ASSERT_EQ(Run("frames 2\npress Fire\nframes 3\nrelease Fire\nframes 2\npress Fire\nframes 1"), 0) << err.str();
    // Holding the button through frames 4 and 5 adds no further down edge.
    EXPECT_EQ(probe->downs, 2u);
    EXPECT_EQ(probe->downFrames[0], 3);
    EXPECT_EQ(probe->downFrames[1], 8);
    EXPECT_EQ(probe->ups, 1u);
    EXPECT_EQ(probe->upFrames[0], 6);
}

TEST_F(Scripts, CallPassesAStringOrANumberOrNothing) {
    // An unquoted argument is taken whole to the end of the line, as with set, so "bare words"
    // arrives as one string.
    ASSERT_EQ(Run("call P:ScriptProbe.Say \"hello there\"\ncall P:ScriptProbe.Boost 2.5\n"
                  "call P:ScriptProbe.Fire\ncall P:ScriptProbe.Fire\ncall Two Words:ScriptProbe.Say bare words"),
              0)
        << err.str();
    EXPECT_EQ(probe->label, "hello there");
    // The scene's 1.5 plus the 2.5 passed to Boost.
    EXPECT_EQ(probe->speed, 4.0f);
    EXPECT_EQ(probe->hits, 2);
    EXPECT_EQ(Get<ScriptProbe>("Two Words")->label, "bare words");
}

TEST_F(Scripts, PrefsAreSetAndPrintedWithTheirDefaults) {
    // The last number of a print is its default, used only if the name is unset: Quality and Gain
    // show the stored 3 and 0.25, Missing and Gain2 their defaults. Gain2 also shows that names
    // are matched whole, not by a prefix.
    ASSERT_EQ(Run("prefs set int Quality 3\nprefs set float Gain 0.25\nprefs print int Quality 0\n"
                  "prefs print float Gain 1\nprefs print int Missing 7\nprefs print float Gain2 -0.5"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "Quality = 3\nGain = 0.25\nMissing = 7\nGain2 = -0.5\n");
    EXPECT_EQ(engine->GetPrefs().GetInt("Quality", 0), 3);
    // An int preference refuses a fraction as a script error and does not round it.
    EXPECT_EQ(Run("prefs set int Quality 2.5"), 2);
    EXPECT_EQ(Run("prefs set text Quality 2"), 2);
    EXPECT_EQ(Run("prefs print int Quality"), 2) << "print needs its default";
}

TEST_F(Scripts, HashStartsACommentOutsideQuotedStrings) {
    // The hard case is a string ending in a backslash. In the script it reads "back\\", where the
    // pair is one escaped backslash and the quote after it closes the string. Looking only at the
    // character before the quote would take it for an escaped one and pull the comment into the
    // value.
    struct Case {
        const char* script;
        const char* label;
    } cases[] = {
        {"set P:ScriptProbe.label \"a # b\" # the rest is a comment", "a # b"},
        {"set P:ScriptProbe.label plain words # comment", "plain words"},
        {"set P:ScriptProbe.label \"say \\\"#1\\\"\" # comment", "say \"#1\""},
        {"set P:ScriptProbe.label \"back\\\\\" # a string ending in a backslash", "back\\"},
        {"set P:ScriptProbe.label \"C:\\\\dir\\\\\" # two of them", "C:\\dir\\"},
        {"   # only a comment\nset P:ScriptProbe.label x", "x"},
        {"call P:ScriptProbe.Say \"# not a comment\"", "# not a comment"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), 0) << c.script << "\n" << err.str();
        // Neighbouring cases expect different labels, so one left over from the case before cannot
        // pass.
        EXPECT_EQ(probe->label, c.label) << c.script;
    }
}

TEST_F(Scripts, AScriptThatIsNoRegularFileIsAScriptError) {
    // The process id keeps test processes running at the same time from sharing this path.
    const std::filesystem::path at = std::filesystem::path(::testing::TempDir()) / ("nw_script_" + std::to_string(::getpid()));
    for (const HostileFile& f : kHostileFiles) {
        SCOPED_TRACE(f.name);
        MakeHostile(f, at);
        // Run goes through RunText, so this test needs its own runner and streams to reach
        // RunFile.
        std::ostringstream scriptOut, scriptErr;
        ScriptRunner runner(*engine, scriptOut, scriptErr, [this] { engine->RunFrame(); });
        EXPECT_EQ(runner.RunFile(at.string()), 2);
        // The message starts with the path and has no line number, as no line was read.
        EXPECT_NE(scriptErr.str().find(at.string() + ": script cannot be read: "), std::string::npos) << scriptErr.str();
    }
    // Works whether the last case left a file, a folder or nothing. The checks above are not fatal
    // to the test, so this is reached when they fail too.
    std::filesystem::remove_all(at);
}

}  // namespace
}  // namespace nw::test
