// The real game's main menu checks its version against a local server: a script points the
// menu's GameVersionHandler at the server before the first frame and waits for the verdict, for
// each kind of answer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_http_server.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

class VersionCheckRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running());
        dir = fs::path(::testing::TempDir()) / ("nw_version_run_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `lines` after pointing the check at `path`; the exit status and standard error.
    int RunScript(const std::string& path, const std::string& lines, std::string& errors) {
        const fs::path script = dir / "check.nws";
        std::ofstream(script) << "set Version:GameVersionHandler.gameUrl " << server.Url(path) << "\n" << lines;
        const std::string cmd = std::string("'") + NW_BINARY + "' --headless --prefs '" + (dir / "prefs.txt").string() +
                                "' --fresh-prefs --script '" + script.string() + "' 2>&1 >/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) errors += buf;
        return pclose(p);
    }

    TestHttpServer server;
    fs::path dir;
};

TEST_F(VersionCheckRun, TheMenuShowsEachVerdictOfItsOwnVersionAgainstTheServers) {
    // Headless frames are quick, so the waits are generous in frames; they end when the answer is in.
    const std::string waitNew =
        "until Title Services/Version Info:Text.text has new version within 3000\n"
        "expect Title Services/Version Info:Text.text == \"There is a <color=red>new version</color> available for download.\"\n"
        "expect Title Services/Download:GameObject.active == true\n";
    const std::string waitInstalled =
        "until Title Services/Version Info:Text.text has installed within 3000\n"
        "expect Title Services/Version Info:Text.text == \"Latest version <color=red>installed</color>\"\n"
        "expect Title Services/Download:GameObject.active == false\n";
    const std::string unchanged =
        "until Version:GameVersionHandler.currentVersion == \"0.1.0\" within 3000\n"
        "expect Title Services/Version Info:Text.text == \"\"\n"
        "expect Title Services/Download:GameObject.active == false\n";
    server.Route("/newer", TestResponse(200, "0.2.0\n"));
    server.Route("/same", TestResponse(200, "0.1.0"));
    server.Route("/older", TestResponse(200, "0.0.9"));
    server.Route("/letter", TestResponse(200, "v9.0"));
    struct Case {
        const char* path;
        const std::string& script;
    } cases[] = {{"/newer", waitNew}, {"/same", waitInstalled}, {"/older", waitInstalled}, {"/letter", unchanged}};
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(RunScript(c.path, c.script, errors), 0) << c.path << "\n" << errors;
        EXPECT_EQ(server.Hits(c.path), 1) << c.path;
    }
}

}  // namespace
}  // namespace nw::test
