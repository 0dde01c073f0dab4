// The player's bindings file: what is written reads back as the same set, a damaged or hostile
// file is refused with one line and the shipped set plays, and a write that fails leaves the old
// file and no partial one.
#include "engine/input/bindings_file.h"

#include <SDL_mouse.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/input/binding_slots.h"
#include "engine/input/live_bindings.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

class PlayerBindingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / ("nightwood-player-bindings-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "prefs-bindings.json").string();
    }
    void TearDown() override { fs::remove_all(folder); }
    void WriteText(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string ReadText() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The names in the folder besides the file itself: temporaries a write left behind.
    std::vector<std::string> Others() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.path() != path) out.push_back(e.path().filename().string());
        }
        return out;
    }

    fs::path folder;
    std::string path;
    const InputBindings defaults = DefaultBindings();
};

// A set touching every kind of input, names with quotes and backslashes among them.
InputBindings EveryKind() {
    InputBindings set = DefaultBindings();
    auto assign = [&](std::string_view slot, BoundInput in) {
        ASSERT_TRUE(Assign(set, *FindSlot(set, slot), in)) << slot;
    };
    assign("Action", {BoundKind::Key, SDL_SCANCODE_APOSTROPHE, 1});
    assign("FlashLight", {BoundKind::Key, SDL_SCANCODE_BACKSLASH, 1});
    assign("Run", {BoundKind::MouseButton, SDL_BUTTON_RIGHT, 1});
    assign("ZoomPlus", {BoundKind::Wheel, 0, -1});
    assign("ZoomLess", {BoundKind::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1});
    assign("Vertical+", {BoundKind::Key, SDL_SCANCODE_KP_8, 1});
    assign("Horizontal-", {BoundKind::PadButton, SDL_CONTROLLER_BUTTON_X, 1});
    assign("Mouse Y", {BoundKind::MouseMotion, 1, 1});
    assign("Mouse X", {BoundKind::PadAxis, SDL_CONTROLLER_AXIS_LEFTX, -1});
    set.buttons[0].keys.clear();  // a side with nothing in it is kept empty
    set.buttons[0].mouseButtons.clear();
    set.buttons[0].wheel = 0;
    return set;
}

TEST_F(PlayerBindingsFile, WhatIsWrittenReadsBackAsTheSameSet) {
    const InputBindings set = EveryKind();
    ASSERT_NE(set.buttons, defaults.buttons);
    ASSERT_EQ(WriteUserBindings(path, set, defaults), std::nullopt);
    InputBindings read;
    std::string problem;
    ASSERT_TRUE(ReadUserBindings(path, defaults, read, problem)) << problem << "\n" << ReadText();
    EXPECT_EQ(read, set);
    // The text is the shipped file's format: the same parser reads it alone.
    InputBindings parsed;
    std::vector<std::string> problems;
    EXPECT_TRUE(ParseBindingsText(BindingsFileText(set), parsed, problems)) << problems.front();
    EXPECT_EQ(parsed.buttons, set.buttons);
    EXPECT_EQ(parsed.axes, set.axes);
}

TEST_F(PlayerBindingsFile, TheShippedSetLeavesNoFile) {
    ASSERT_EQ(WriteUserBindings(path, EveryKind(), defaults), std::nullopt);
    ASSERT_TRUE(fs::exists(path));
    ASSERT_EQ(WriteUserBindings(path, defaults, defaults), std::nullopt);
    EXPECT_FALSE(fs::exists(path));
    InputBindings read;
    std::string problem;
    EXPECT_FALSE(ReadUserBindings(path, defaults, read, problem));
    EXPECT_EQ(problem, "");
}

// Only the axes and buttons are the player's: the menus' names and the shared numbers stay.
TEST_F(PlayerBindingsFile, NavigationAndTuningComeFromTheShippedSet) {
    WriteText(R"({"axes": {}, "buttons": {"Run": {"keys": ["Q"]}}, "navigation": {"submit": "Run", "cancel": "Run"},
                  "stickDeadZone": 0.9, "mousePixelScale": 50})");
    InputBindings read;
    std::string problem;
    ASSERT_TRUE(ReadUserBindings(path, defaults, read, problem)) << problem;
    EXPECT_EQ(read.navigation, defaults.navigation);
    EXPECT_EQ(read.stickDeadZone, defaults.stickDeadZone);
    EXPECT_EQ(read.mousePixelScale, defaults.mousePixelScale);
    // Left out, the others play as shipped.
    EXPECT_EQ(read.axes.size(), defaults.axes.size());
    EXPECT_EQ(read.buttons.size(), defaults.buttons.size());
    EXPECT_EQ(read.buttons[0].name, "Run");
    EXPECT_EQ(read.buttons[0].keys, std::vector<SDL_Scancode>{SDL_SCANCODE_Q});
}

// A hostile file's thousands of names cost nothing each frame: only the shipped ones are read.
TEST_F(PlayerBindingsFile, NamesTheGameDoesNotReadAreLeftOut) {
    std::string text = R"({"buttons": {"Run": {"keys": ["Q"]})";
    for (int i = 0; i < 2000; ++i) text += ", \"Extra" + std::to_string(i) + "\": {\"keys\": [\"K\"]}";
    WriteText(text + "}}");
    InputBindings read;
    std::string problem;
    ASSERT_TRUE(ReadUserBindings(path, defaults, read, problem)) << problem;
    ASSERT_EQ(read.buttons.size(), defaults.buttons.size());
    for (size_t i = 0; i < read.buttons.size(); ++i) EXPECT_EQ(read.buttons[i].name, defaults.buttons[i].name);
    EXPECT_EQ(read.buttons[0].keys, std::vector<SDL_Scancode>{SDL_SCANCODE_Q});
}

struct DamagedCase {
    const char* what;
    std::string text;
    const char* problem;  // a part of the one line
};

class DamagedPlayerFile : public PlayerBindingsFile, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPlayerFile, IsRefusedWithOneLineAndTheShippedSetPlays) {
    WriteText(GetParam().text);
    Log log;
    log.echo = false;
    LiveBindings live;
    live.UsePlayerFile(path, log);
    EXPECT_EQ(live.Get(), defaults);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines().front().find("input bindings " + path + ": "), std::string::npos) << log.Lines().front();
    EXPECT_NE(log.Lines().front().find(GetParam().problem), std::string::npos) << log.Lines().front();
    EXPECT_NE(log.Lines().front().find("the shipped bindings are used"), std::string::npos);
    // The file stays for the player to look at until a change replaces it.
    EXPECT_EQ(ReadText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPlayerFile,
    ::testing::Values(
        DamagedCase{"cut short", R"({"buttons": {"Run": {"keys": ["Q")", "line 1"},
        DamagedCase{"unknown key", R"({"buttons": {"Run": {"keys": ["Shift Lock Ultra"]}}})", "unknown key"},
        DamagedCase{"many problems", R"({"buttons": {"Run": {"keys": [1, 2, 3]}}})", "(and 2 more)"},
        DamagedCase{"not an object", "[1, 2]", "one JSON object"},
        DamagedCase{"wrong kind", R"({"axes": {"Vertical": {"sticks": "lefty"}}})", "must be a list"},
        DamagedCase{"too big", std::string(kMaxBindingsFileBytes + 1, ' '), "bytes"}),
    [](const ::testing::TestParamInfo<DamagedCase>& c) {
        std::string n = c.param.what;
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST_F(PlayerBindingsFile, AFolderInItsPlaceIsRefused) {
    fs::create_directory(path);
    Log log;
    log.echo = false;
    LiveBindings live;
    live.UsePlayerFile(path, log);
    EXPECT_EQ(live.Get(), defaults);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The write goes to a temporary first: when it cannot take the file's place, nothing partial is
// left and the failure is told, not hidden.
TEST_F(PlayerBindingsFile, AFailedWriteLeavesNoPartialFile) {
    fs::create_directory(path);  // rename cannot put a file over a folder
    fs::create_directory(fs::path(path) / "inside");
    const auto error = WriteUserBindings(path, EveryKind(), defaults);
    ASSERT_NE(error, std::nullopt);
    EXPECT_NE(error->find("rename"), std::string::npos) << *error;
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Others(), std::vector<std::string>{});
}

// A change the file cannot keep still plays for this run, and the player's log says so.
TEST_F(PlayerBindingsFile, AChangeThatCannotBeKeptIsToldAndLastsTheRun) {
    Log log;
    log.echo = false;
    LiveBindings live;
    live.UsePlayerFile(path, log);
    fs::create_directories(fs::path(path) / "inside");
    ASSERT_TRUE(live.Listen("Action"));
    EXPECT_TRUE(live.Offer({BoundKind::Key, SDL_SCANCODE_Z, 1}));
    EXPECT_EQ(live.Name("Action", InputFamily::Keyboard).word, "Z");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines().front().find("not kept"), std::string::npos) << log.Lines().front();
    EXPECT_EQ(Others(), std::vector<std::string>{});
}

struct PathCase {
    std::string prefs;
    std::string bindings;
};

TEST(UserBindingsPath, FollowsThePreferenceStore) {
    const PathCase cases[] = {
        {"/home/a/.config/nightwood/prefs.txt", "/home/a/.config/nightwood/prefs-bindings.json"},
        {"/tmp/script-prefs/walk.txt", "/tmp/script-prefs/walk-bindings.json"},
        {"p.txt", "p-bindings.json"},
        {"", ""},  // a store in memory keeps the bindings in memory too
    };
    for (const PathCase& c : cases) EXPECT_EQ(UserBindingsPath(c.prefs), c.bindings) << c.prefs;
}

}  // namespace
}  // namespace nw::test
