// Every JSON file the game reads (the project, the build list, asset files, scenes, templates,
// the input bindings) and every script value refuses, with a message, what it cannot hold: arrays
// nested 50,000 deep, numbers beyond a double, and in place of a file a folder, a FIFO, an
// endless device or a huge sparse file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/engine.h"
#include "engine/automation/script_runner.h"
#include "engine/core/json_value.h"
#include "engine/input/input_bindings.h"
#include "game/game_types.h"
#include "support/hostile_files.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

// One reader of the game folder: the file it reads, the text around the value under test, and
// what it says about the folder as it stands.
struct Reader {
    // Shown in the trace of a failing case, to tell which reader was at work.
    const char* name;
    const char* file;
    // The value under test is pasted between before and after, so "[1e400]" in the project entry
    // becomes {"layers": [1e400]}, a whole object on one line.
    const char* before;
    const char* after;
    // Gives an empty string or "loaded" when nothing was wrong, otherwise the messages. Callers
    // compare the whole string or search it for a phrase.
    std::string (*read)(const fs::path& dir);
};

// Hands back the engine even when LoadProject complained, so a caller can go on to load something
// from it. Messages are appended to problems, one per line.
std::unique_ptr<Engine> Start(const fs::path& dir, std::string& problems) {
    EngineOptions o;
    o.gameDir = dir.string();
    o.echoLog = false;
    auto engine = std::make_unique<Engine>(o);
    std::vector<std::string> lines;
    engine->LoadProject(lines);
    for (const auto& l : lines) problems += l + "\n";
    return engine;
}

std::string ProjectProblems(const fs::path& dir) {
    std::string problems;
    Start(dir, problems);
    return problems;
}

// Project messages go in front of the outcome, so the answer is exactly "loaded" only if the
// project had no complaint either.
std::string SceneProblem(const fs::path& dir) {
    std::string problems;
    auto engine = Start(dir, problems);
    std::string problem;
    if (engine->LoadSceneNow("home", problem)) return problems + "loaded";
    return problems + problem;
}

// Asks for the template by name, because "post" is the one SetUp writes as templates/post.json.
std::string TemplateProblem(const fs::path& dir) {
    std::string problems;
    auto engine = Start(dir, problems);
    std::string problem;
    if (engine->GetAssets().FindTemplate("post", problem)) return problems + "loaded";
    return problems + problem;
}

// Calls the parser directly, without an engine, so only messages about the bindings can come back.
std::string BindingsProblems(const fs::path& dir) {
    InputBindings bindings;
    std::vector<std::string> lines;
    if (ParseBindingsFile((dir / "input/bindings.json").string(), bindings, lines)) return "loaded";
    std::string problems;
    for (const auto& l : lines) problems += l + "\n";
    return problems;
}

// Each file here is one that SetUp writes in good form. The fields around the value are valid, as
// with "scenes" in the build list, so that a complaint comes from the value alone.
const Reader kReaders[] = {
    {"project", "project.json", R"({"layers": )", "}", ProjectProblems},
    {"build list", "scenes/build.json", R"({"scenes": ["home"], "templateFolders": )", "}", ProjectProblems},
    {"asset file", "assets/materials.json", R"({"type": "Material", "assets": )", "}", ProjectProblems},
    {"scene", "scenes/home.json", R"({"objects": )", "}", SceneProblem},
    {"template", "templates/post.json", R"({"object": )", "}", TemplateProblem},
    {"input bindings", "input/bindings.json", R"({"axes": )", "}", BindingsProblems},
};

// Gives each test a small game folder that loads, in which a test then spoils one file at a time.
class JsonLimits : public ::testing::Test {
protected:
    // The tests also call this inside their loops to undo the last case, so RegisterGameTypes must
    // bear being called repeatedly. The process id keeps test runs going on side by side out of
    // each other's folder.
    void SetUp() override {
        RegisterGameTypes();
        dir = fs::path(::testing::TempDir()) / ("nw_json_limits_" + std::to_string(::getpid()));
        // The last case may have left a folder or a FIFO where a file belongs. Writing over those
        // would fail or block, so everything goes first.
        fs::remove_all(dir);
        Write("project.json", R"({"layers": ["Default"], "rayIgnoreLayer": "Default"})");
        Write("scenes/build.json", R"({"scenes": ["home"]})");
        Write("scenes/home.json", R"({"objects": [{"name": "Home"}]})");
        Write("templates/post.json", R"({"object": {"name": "Post"}})");
        Write("assets/materials.json", R"({"type": "Material", "assets": [{"name": "bark"}]})");
        Write("input/bindings.json", R"({"axes": {}})");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& file, const std::string& text) {
        // An ofstream creates no folders, so the parent has to exist before the file is opened.
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    }
    fs::path dir;
};

TEST_F(JsonLimits, TheUntouchedFolderReadsCleanly) {
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.name);
        // Both good answers are accepted, since the project reader says nothing on success while
        // the others say "loaded".
        const std::string said = r.read(dir);
        EXPECT_TRUE(said.empty() || said == "loaded") << said;
    }
}

TEST_F(JsonLimits, DeepNestingAndNumbersBeyondADoubleAreRefusedWithTheirPlace) {
    struct Content {
        const char* what;
        std::string value;
        const char* message;
    };
    // The largest double is about 1.8e308 and the smallest above zero about 4.9e-324, so 1e400
    // would turn into infinity and -1e-400 into zero if they were let through.
    const Content contents[] = {
        {"arrays nested 50,000 deep", NestedArrays(50000), "arrays and objects nest deeper than 128 levels"},
        {"objects nested 50,000 deep", [] {
             // Three levels of this would read {"a": {"a": {"a": 1}}}.
             std::string s;
             for (int i = 0; i < 50000; ++i) s += "{\"a\": ";
             return s + "1" + std::string(50000, '}');
         }(),
         "arrays and objects nest deeper than 128 levels"},
        {"a number beyond a double", "[1e400]", "the number 1e400 is beyond the range of a double"},
        {"a number too small for a double", "[-1e-400]", "the number -1e-400 is beyond the range of a double"},
        {"an integer of 400 digits", "[" + std::string(400, '9') + "]", "is beyond the range of a double"},
    };
    for (const Reader& r : kReaders) {
        for (const Content& c : contents) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.what);
            SetUp();
            Write(r.file, r.before + c.value + r.after);
            const std::string said = r.read(dir);
            // The message may quote a 400-digit number or more, so a failure prints just the start
            // of it.
            EXPECT_NE(said.find(c.message), std::string::npos) << said.substr(0, 400);
            EXPECT_NE(said.find("line 1, column "), std::string::npos) << said.substr(0, 400);
        }
    }
}

TEST_F(JsonLimits, NestingUpToTheLimitStillReads) {
    Value v;
    std::string error;
    EXPECT_TRUE(ParseJson(NestedArrays(kMaxJsonDepth), v, error)) << error;
    // The limit itself is allowed, and one level more is the first to be refused.
    EXPECT_FALSE(ParseJson(NestedArrays(kMaxJsonDepth + 1), v, error));
    // Brackets and digits inside strings are text, not structure.
    EXPECT_TRUE(ParseJson("[\"" + std::string(1000, '[') + " 1e999 \\\" [[\"]", v, error)) << error;
}

// Opening a FIFO that nobody writes to blocks, and an endless device has no end to reach, so a
// reader that loses this check would hang here instead of failing an expectation.
TEST_F(JsonLimits, WhatIsNoRegularFileIsRefusedAtOnce) {
    for (const Reader& r : kReaders) {
        for (const HostileFile& f : kHostileFiles) {
            SCOPED_TRACE(std::string(r.name) + ", " + f.name);
            SetUp();
            MakeHostile(f, dir / r.file);
            const std::string said = r.read(dir);
            // All readers must use this same phrase for every kind of hostile file.
            EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
        }
    }
}

// A step too short to keep up with (1e-300 once read as 0 and stepped forever) or long enough
// to tunnel through walls is refused, and the game keeps its own step.
TEST_F(JsonLimits, TheFixedStepIsOneThePhysicsCanTake) {
    // Both ends of the range are allowed: 0.001 and 0.1 are taken, while 0.0009 and 0.11 fall just
    // outside. The 0.02 case equals the default, so it is the other two accepted values that prove
    // the setting is read.
    const struct {
        const char* value;
        float taken;  // 0: refused, the default 0.02 stays
    } cases[] = {
        {"0.02", 0.02f}, {"0.001", 0.001f}, {"0.1", 0.1f},
        {"1e-300", 0}, {"0", 0}, {"-0.02", 0}, {"0.0009", 0}, {"0.11", 0}, {"1", 0}, {"\"fast\"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        SetUp();
        Write("project.json", std::string(R"({"layers": ["Default"], "rayIgnoreLayer": "Default", "fixedDeltaTime": )") +
                                  c.value + "}");
        std::string problems;
        auto engine = Start(dir, problems);
        if (c.taken > 0) {
            EXPECT_TRUE(problems.empty()) << problems;
            EXPECT_FLOAT_EQ(engine->GetAssets().FixedDeltaTime(), c.taken);
        } else {
            EXPECT_NE(problems.find("fixedDeltaTime: expected seconds from 0.001 to 0.1"), std::string::npos) << problems;
            // A refused step must leave the default in force, not the bad value or zero.
            EXPECT_FLOAT_EQ(engine->GetAssets().FixedDeltaTime(), 0.02f);
        }
    }
}

TEST_F(JsonLimits, AScriptValueNestedTooDeepIsAScriptError) {
    std::string problems;
    auto engine = Start(dir, problems);
    std::ostringstream out, err;
    // The callback uses the engine by reference, so the engine has to outlive the runner.
    ScriptRunner runner(*engine, out, err, [&] { engine->RunFrame(); });
    EXPECT_EQ(runner.RunText("set engine.timeScale " + NestedArrays(50000) + "\n", "deep.nws"), 2);
    EXPECT_NE(err.str().find("nest deeper than 128 levels"), std::string::npos) << err.str().substr(0, 300);
    // The err stream still holds the first script's message, so this second run is judged by its
    // return code alone.
    EXPECT_EQ(runner.RunText("set engine.timeScale [1e400]\n", "huge.nws"), 2);
}

}  // namespace
}  // namespace nw::test
