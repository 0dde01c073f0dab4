// Application::OpenURL lets only plain web addresses leave the game; headless runs record them
// instead of starting a browser.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/application.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

// Puts a stand-in `xdg-open` first on PATH that writes the arguments it got into a file, so a
// test sees whether a browser would have been started, and with what.
class OpenUrl : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::path(::testing::TempDir()) / ("nw_open_url_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        marker = dir / "opened";
        fs::path tool = dir / "xdg-open";
        std::ofstream(tool) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << marker.string() << "'\n";
        fs::permissions(tool, fs::perms::owner_all);
        if (const char* p = std::getenv("PATH")) savedPath = p;
        ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    // Waits for any started helper to finish; false when none was started.
    static bool ReapHelper() {
        errno = 0;
        pid_t r = waitpid(-1, nullptr, WNOHANG);
        if (r == 0) r = waitpid(-1, nullptr, 0);
        return r > 0;
    }
    std::string Marker() const {
        std::ifstream in(marker);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir, marker;
    std::string savedPath;
};

TEST_F(OpenUrl, PlainWebAddressesAreHandedOnAndRecorded) {
    const std::string longest = "https://example.com/" + std::string(2048 - 20, 'a');
    const std::string accepted[] = {
        "http://example.com",
        "https://example.com/",
        "https://itch.io/games/nightwood?ref=menu#reviews",
        "HTTPS://Example.com/Path",
        "hTtP://a.b",
        "https://user@example.com:8443/x",
        "https://[::1]:8080/",
        "https://example.com/caf\xC3\xA9",
        longest,
    };
    for (const std::string& url : accepted) {
        EXPECT_TRUE(Application::OpenURL(url)) << url;
    }
    ASSERT_EQ(engine->App().openedUrls.size(), std::size(accepted));
    for (size_t i = 0; i < std::size(accepted); ++i) EXPECT_EQ(engine->App().openedUrls[i], accepted[i]);
    // Headless runs only record: no browser was started, not even at the end of the frame.
    engine->RunFrame();
    EXPECT_FALSE(ReapHelper());
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(OpenUrl, WithAWindowTheAddressIsOneArgumentOfTheOpenerAndNoShellReadsIt) {
    engine.reset();
    EngineOptions o;
    o.gameDir = FixtureGameDir();
    o.headless = false;
    o.echoLog = false;
    engine = std::make_unique<Engine>(o);
    const std::string url = "https://example.com/?a=1&b=$(touch%20x);c|d";
    ASSERT_TRUE(Application::OpenURL(url));
    engine->RunFrame();  // the opener starts at the end of the frame
    ReapHelper();
    EXPECT_EQ(Marker(), "1|" + url + "|");
    EXPECT_EQ(engine->App().openedUrls, (std::vector<std::string>{url}));
}

TEST_F(OpenUrl, AnythingElseIsRefusedAndLogged) {
    const std::string refused[] = {
        "",
        "example.com",
        "//example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "ftp://example.com",
        "https:example.com",
        "httpsx://example.com",
        "https://",
        "http:///path",
        "https://?q=1",
        "https://#top",
        "https://:443/",
        "https://user@/x",
        "https://exa mple.com",
        "https://example.com/a b",
        "https://example.com/\ttab",
        "https://example.com/\nnext",
        std::string("https://example.com/\0nul", 24),
        "https://example.com/\x1b[31m",
        "https://example.com/\x7f",
        "https://example.com/\"quoted\"",
        "https://example.com/it's",
        "https://example.com/`id`",
        "https://example.com\\..\\evil",
        "https://example.com/" + std::string(2048 - 19, 'a'),
    };
    for (const std::string& url : refused) {
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    }
    EXPECT_TRUE(engine->App().openedUrls.empty());
    EXPECT_TRUE(engine->GetLog().Contains("warning: OpenURL refused an address"));
}

TEST_F(OpenUrl, ARefusedAddressIsLoggedWithItsControlCharactersEscaped) {
    // Written raw, these would recolour the terminal or forge a second log line.
    EXPECT_FALSE(Application::OpenURL("https://example.com/\x1b[2J\nerror: forged"));
    ASSERT_FALSE(engine->GetLog().Lines().empty());
    const std::string& line = engine->GetLog().Lines().back();
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find("\\u001b[2J\\nerror: forged"), std::string::npos) << line;
}

}  // namespace
}  // namespace nw::test
