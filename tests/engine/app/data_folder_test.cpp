/*
 * Checks which folder FindDataFolder picks: the installed one when it holds a project.json file,
 * otherwise the source folder passed as the last argument. The fixture lays out a fresh prefix on
 * disk for each test, and the tests vary what lies in share/nightwood and which paths they pass.
 * The last test asks DefaultDataFolder what the running test binary itself gets.
 */
#include "engine/app/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace nw {
namespace {

namespace fs = std::filesystem;

// A prefix laid out as an install leaves it: bin/ and share/nightwood/.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        root = fs::path(::testing::TempDir()) / ("nightwood-data-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(root / "share" / "nightwood");
    }
    void TearDown() override { fs::remove_all(root); }
    void WriteProject() { std::ofstream(root / "share" / "nightwood" / "project.json") << "{}"; }
    fs::path root;
};

TEST_F(DataFolderTest, AnInstalledBinaryReadsTheDataBesideIt) {
    WriteProject();
    // The relative path counts from the binary's folder: root/bin joined with ../share/nightwood
    // normalises to root/share/nightwood. No file is ever created at bin/nightwood, so its path
    // alone matters.
    const std::string found = FindDataFolder(root / "bin" / "nightwood", "../share/nightwood", "/src/game");
    EXPECT_EQ(fs::path(found), (root / "share" / "nightwood").lexically_normal());
}

TEST_F(DataFolderTest, WithoutAnInstalledProjectTheSourceTreeIsUsed) {
    struct Case {
        const char* what;
        bool project;        // share/nightwood/project.json written
        bool projectFolder;  // a folder named project.json instead
        fs::path executable;
        fs::path installed;
    };
    const Case cases[] = {
        {"a build folder's binary (nothing installed beside it)", false, false, "bin/nightwood", "../share/nightwood"},
        {"a folder named project.json is not a project", false, true, "bin/nightwood", "../share/nightwood"},
        {"the binary's own path unknown", true, false, "", "../share/nightwood"},
        {"no installed path built in", true, false, "bin/nightwood", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A project.json left by the case before, file or folder, would change this case's answer.
        fs::remove_all(root / "share" / "nightwood");
        fs::create_directories(root / "share" / "nightwood");
        if (c.project) WriteProject();
        if (c.projectFolder) fs::create_directories(root / "share" / "nightwood" / "project.json");
        // Joining root with an empty path would give root itself, so an unknown binary has to be
        // passed as a truly empty path.
        const fs::path executable = c.executable.empty() ? fs::path{} : root / c.executable;
        EXPECT_EQ(FindDataFolder(executable, c.installed, "/src/game"), "/src/game");
    }
}

TEST(DefaultDataFolder, ABuildTreeBinaryUsesTheGameFolderItWasBuiltFrom) {
    // The test binary is not installed, so it falls back as the developer's build does.
    EXPECT_EQ(DefaultDataFolder(), NW_GAME_DIR);
}

}  // namespace
}  // namespace nw
