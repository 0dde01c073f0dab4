// The build list may name a scene file anywhere inside the game folder and more folders of
// templates: such scenes load by their file's name and are checked, their templates are found and
// checked too, and a path that leaves the game folder is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/engine.h"
#include "game/game_types.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

// Each test writes a small game folder to disk, starts an engine on it and compares the resulting
// build list and reported problems with what scenes/build.json asked for. SetUp lays down the
// project file, two scenes and one template, but no build.json: a test has to write that before it
// calls Start. Start hands back the engine even when there were problems, so a test can see which
// scenes stayed listed. The folder is removed after each test.
class BuildList : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        dir = fs::path(::testing::TempDir()) / ("nw_build_list_" + std::to_string(::getpid()));
        // The path is the same for every test in the process, and an interrupted run may have left
        // files under it, so it is emptied first.
        fs::remove_all(dir);
        Write("project.json", R"({"layers": ["Default"], "rayIgnoreLayer": "Default"})");
        Write("scenes/home.json", R"({"objects": [{"name": "Home"}]})");
        // Loads by template name alone, and that template lies in extra, so it is found only if
        // build.json names that folder.
        Write("extra/scenes/far.json", R"({"objects": [{"template": "post", "name": "Post"}]})");
        // The unknown component type is deliberate: it gives the check something to report only if
        // it really opens this template.
        Write("extra/post.json", R"({"object": {"name": "Post", "components": [{"type": "NoSuchThing"}]}})");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Opening the stream truncates, so writing build.json again replaces it. The temporary stream
    // closes at the end of the statement, before an engine reads the file.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    }
    // Problems are added to the caller's vector, and the result of LoadProject is not used: the
    // tests judge by the messages.
    std::unique_ptr<Engine> Start(std::vector<std::string>& problems) {
        EngineOptions o;
        o.gameDir = dir.string();
        o.echoLog = false;
        auto engine = std::make_unique<Engine>(o);
        engine->LoadProject(problems);
        return engine;
    }
    fs::path dir;
};

TEST_F(BuildList, AFileEntryIsASceneByItsFileNameAndTemplateFoldersAreSearched) {
    // The two kinds of entry side by side: a bare name means a file in scenes, a path with .json
    // becomes a scene called by its file name without the extension.
    Write("scenes/build.json", R"({"scenes": ["home", "extra/scenes/far.json"], "templateFolders": ["extra"]})");
    std::vector<std::string> problems;
    auto engine = Start(problems);
    // The broken template is not reported yet. Loading the project stays silent about it, and
    // CheckAll below brings it up.
    ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_EQ(engine->GetAssets().BuildList(), (std::vector<std::string>{"home", "far"}));
    EXPECT_EQ(engine->GetAssets().BuildIndex("far"), 1);
    EXPECT_EQ(fs::path(engine->GetAssets().ScenePath("far")), dir / "extra/scenes/far.json");
    EXPECT_EQ(fs::path(engine->GetAssets().ScenePath("home")), dir / "scenes/home.json");
    // far.json lies beneath the template folder too, but in its scenes subfolder, and it is not
    // listed as a template.
    EXPECT_EQ(engine->GetAssets().TemplateNamesOnDisk(), (std::vector<std::string>{"post"}));

    // The scene and its template (found in the extra folder) are checked: the template's
    // problem, said once.
    problems = engine->CheckAll();
    // The template is reached both through the far scene and as a file in extra, so a count of 1
    // shows that the two are merged.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("unknown component type \"NoSuchThing\""), std::string::npos) << problems[0];
    std::string problem;
    // The unknown component does not stop the template from being found.
    EXPECT_NE(engine->GetAssets().FindTemplate("post", problem), nullptr) << problem;
    EXPECT_TRUE(engine->LoadSceneNow("home", problem)) << problem;
    EXPECT_EQ(engine->SceneName(), "home");
}

TEST_F(BuildList, PathsLeavingTheGameFolderAreRefused) {
    const struct {
        const char* build;
        const char* problem;
    } cases[] = {
        {R"({"scenes": ["home", "../far.json"]})", "scene file \"../far.json\" is not a path inside the game folder"},
        {R"({"scenes": ["home", "/tmp/far.json"]})",
         "scene file \"/tmp/far.json\" is not a path inside the game folder"},
        {R"({"scenes": ["home"], "templateFolders": ["../templates"]})", "every template folder is a path inside"},
        {R"({"scenes": ["home"], "templateFolders": "extra"})", "\"templateFolders\" is an array of folders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        Write("scenes/build.json", c.build);
        std::vector<std::string> problems;
        auto engine = Start(problems);
        // Fatal, because the next line indexes the first problem.
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // One bad entry or setting does not cost the list its good scenes.
        EXPECT_EQ(engine->GetAssets().BuildList().front(), "home");
    }
}

TEST_F(BuildList, NamesArePlainAndUniqueAndNeverBecomePaths) {
    // This file really exists, so "../templates/tree" is refused for its form and not because
    // nothing is there.
    Write("templates/tree.json", R"({"object": {"name": "Tree"}})");
    fs::create_directories(dir / "linked");
    // A link inside the game folder that leads out of it. "linked/out/passwd.json" looks like an
    // inside path as text, and only following the link shows where it ends.
    fs::create_symlink("/etc", dir / "linked/out");
    // A path to scenes/home.json yields the name home again and counts as a duplicate. With "./"
    // in it the same file is refused as a path before names are compared.
    const struct {
        const char* entry;
        const char* problem;
    } cases[] = {
        {R"("/etc/passwd")", "\"/etc/passwd\" is not a plain scene name"},
        {R"("../templates/tree")", "\"../templates/tree\" is not a plain scene name"},
        {R"("a/b")", "\"a/b\" is not a plain scene name"},
        {R"(".hidden")", "\".hidden\" is not a plain scene name"},
        {R"("tab\there")", "is not a plain scene name"},
        {R"("home")", "the scene \"home\" is listed twice"},
        {R"("scenes/home.json")", "the scene \"home\" is listed twice"},
        {R"("linked/out/passwd.json")", "scene file \"linked/out/passwd.json\" is not a path inside the game folder"},
        {R"("scenes/./home.json")", "is not a path inside the game folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The entry is pasted in as JSON, quotes included, so "\t" in the table becomes a real tab
        // once parsed.
        Write("scenes/build.json", std::string(R"({"scenes": ["home", )") + c.entry + "]}");
        std::vector<std::string> problems;
        auto engine = Start(problems);
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // The refused entry is dropped and the first home stays, also when the fault was a second
        // home.
        EXPECT_EQ(engine->GetAssets().BuildList(), (std::vector<std::string>{"home"}));
        // A name off the list is no path at all, and loading it is refused.
        EXPECT_EQ(engine->GetAssets().ScenePath("tree"), "");
        std::string problem;
        EXPECT_FALSE(engine->LoadSceneNow("../templates/tree", problem));
    }
}

}  // namespace
}  // namespace nw::test
