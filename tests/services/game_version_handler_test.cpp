// The main menu's version check against a real local server, with the running version 0.1.0
// the build gives: which message every label gets and whether the download button shows, what
// leaves the scene untouched, and a check whose component goes before the answer.
#include "services/game_version_handler.h"

#include <cstdio>
#include <string>

#include "platform/application.h"
#include "support/net_fixture.h"

namespace nw::test {
namespace {

// Each test gives the local server an answer, calls LoadMenu with its address and runs frames
// until CheckEnded. Only then are the labels and the button compared with what LoadMenu authored.
class GameVersionCheck : public NetTest {
protected:
    // The labels start with two different texts and the button with a chosen state, so a test can
    // tell "left alone" from "set to the same". handler is fetched anew on every load, as the
    // former scene's component is not the one to look at.
    void LoadMenu(const std::string& url, bool installerActive) {
        LoadScene(R"({"objects": [
            {"name": "Version", "components": [{"type": "GameVersionHandler", "gameUrl": ")" + url + R"(",
                "versionInstaller": "Canvas/Download", "versionInfo": ["Canvas/Info A", "Canvas/Info B"]}]},
            {"name": "Canvas", "children": [
                {"name": "Info A", "components": [{"type": "Text", "text": "checking"}]},
                {"name": "Info B", "components": [{"type": "Text", "text": "checking too"}]},
                {"name": "Download", "active": )" + std::string(installerActive ? "true" : "false") + R"(}]}]})");
        handler = Get<GameVersionHandler>("Version");
        RunTimedFrame();  // the check starts before the first frame
    }
    std::string Label(const char* name) { return Get<Text>(std::string("Canvas/") + name)->text; }
    bool InstallerShown() { return Object("Canvas/Download")->ActiveSelf(); }
    // The check runs as a scheduler sequence, and the menu scene starts no other, so no pending
    // sequence means that the check is over, whether it succeeded or failed.
    bool CheckEnded() { return engine->GetScheduler().PendingSequences() == 0; }

    GameVersionHandler* handler = nullptr;
};

TEST_F(GameVersionCheck, EveryLabelShowsTheVerdictAndTheButtonFollowsIt) {
    ASSERT_EQ(Application::Version(), "0.1.0");
    const std::string newer(GameVersionHandler::kNewVersionMessage), installed(GameVersionHandler::kInstalledMessage);
    // Where a verdict is expected, the button starts in the opposite state, so a change that never
    // happened fails the test. Where the body is unreadable, before and after are equal, and both
    // states are tried.
    struct Case {
        std::string body;
        std::string message;  // empty: nothing changes
        bool installerBefore;
        bool installerAfter;
    } cases[] = {
        {"0.1.0", installed, true, false},
        {"0.2", newer, false, true},
        {"0.1.1", newer, false, true},
        {"0.1", installed, true, false},      // a newer local build is not reported
        {"0.1.0.0", newer, false, true},      // a missing revision counts below 0
        {"0.10.0", newer, false, true},       // numbers, not text
        {"0.2\n", newer, false, true},
        {"0", "", true, true},
        {"0.1.0.0.1", "", false, false},
        {"v0.2", "", true, true},
        {"", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("body \"" + c.body + "\"");
        server.Route("/version", TestResponse(200, c.body));
        LoadMenu(server.Url("/version"), c.installerBefore);
        ASSERT_TRUE(FramesUntil([&] { return CheckEnded(); }));
        // The body is kept exactly as it arrived, even when unreadable: "0.2\n" still has its line
        // end here, although the comparison accepts it.
        EXPECT_EQ(handler->lastestVersion, c.body);
        EXPECT_EQ(handler->currentVersion, "0.1.0");
        EXPECT_EQ(Label("Info A"), c.message.empty() ? "checking" : c.message);
        EXPECT_EQ(Label("Info B"), c.message.empty() ? "checking too" : c.message);
        EXPECT_EQ(InstallerShown(), c.installerAfter);
    }
}

TEST_F(GameVersionCheck, FailedDownloadsChangeNothing) {
    server.Route("/error-page", TestResponse(404, "9.9"));  // reads as a version, but is an error page
    // The first three bytes are "9.9", which would read as a newer version by itself. The check
    // must reject the download for being incomplete, not for its text.
    server.Route("/cut", TestResponse(200, "9.9.9.9").CutAfter(3));
    // Spaces after a number are accepted when a version is read, so it is the size of over 10 MiB
    // that has to make this one fail.
    server.Route("/huge", TestResponse(200, "9.9" + std::string(10 * 1024 * 1024, ' ')));
    server.Route("/loop", TestResponse::Redirect(302, "/loop"));
    for (const std::string& url : {server.Url("/error-page"), server.Url("/cut"), server.Url("/huge"), server.Url("/loop"),
                                   TestHttpServer::NothingListening(), std::string("file:///etc/hostname")}) {
        SCOPED_TRACE(url);
        // Cleared before LoadMenu, whose first frame is already a timed one, so the printed
        // figures belong to this address alone.
        slowestFrameMs = 0;
        framesRun = 0;
        LoadMenu(url, true);
        ASSERT_TRUE(FramesUntil([&] { return CheckEnded(); }));
        // Unlike an unreadable answer, a failed download leaves no body behind.
        EXPECT_EQ(handler->lastestVersion, "");
        EXPECT_EQ(Label("Info A"), "checking");
        EXPECT_TRUE(InstallerShown());
        std::printf("version check, %s: %d frames, the slowest %.3f ms\n", url.c_str(), framesRun, slowestFrameMs);
    }
    EXPECT_EQ(engine->Http().Count(), 0u);
}

TEST_F(GameVersionCheck, ASlowAnswerIsUsedWhenItArrivesWhileFramesRunOn) {
    server.Route("/version", TestResponse(200, "7.0").Held());
    LoadMenu(server.Url("/version"), false);
    // The server holds the answer back until Release, so these frames run with the request still
    // open, and the check must neither block them nor give up.
    for (int i = 0; i < 300; ++i) RunTimedFrame();
    EXPECT_EQ(Label("Info A"), "checking");
    EXPECT_FALSE(CheckEnded());
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return CheckEnded(); }));
    EXPECT_EQ(Label("Info A"), GameVersionHandler::kNewVersionMessage);
    EXPECT_TRUE(InstallerShown());
    std::printf("version check, slow server: %d frames, the slowest %.3f ms\n", framesRun, slowestFrameMs);
}

TEST_F(GameVersionCheck, AnAnswerArrivingAfterTheComponentWentIsNeverUsed) {
    server.Route("/version", TestResponse(200, "7.0").Held());
    LoadMenu(server.Url("/version"), false);
    // Waits until the request has reached the server. Without this the component could go before
    // anything was sent, and the test would pass without trying the case it is for.
    ASSERT_TRUE(FramesUntil([&] { return server.Hits("/version") == 1; }));
    Scene::Destroy(*Object("Version"));
    RunTimedFrame();  // the component goes at the frame's end
    RunTimedFrame();  // and its transfer at the next input step
    EXPECT_EQ(engine->Http().Count(), 0u);  // the transfer went with it
    server.Release();
    // The server must see the client's connection close, which confirms from the other side that
    // the transfer was really dropped.
    EXPECT_TRUE(FramesUntil([&] { return server.ClientsGone() == 1; }));
    // Gives a late answer thirty frames in which to change the scene, were anything still
    // listening for it.
    for (int i = 0; i < 30; ++i) RunTimedFrame();
    EXPECT_EQ(Label("Info A"), "checking");
    EXPECT_FALSE(InstallerShown());
    // Leaving the scene before the answer is the same: the whole scene goes, nothing is left.
    server.Route("/later", TestResponse(200, "7.0").Held());
    LoadMenu(server.Url("/later"), false);
    // A path of its own matters here: the count for "/version" is already 1 and would end the wait
    // at once.
    ASSERT_TRUE(FramesUntil([&] { return server.Hits("/later") == 1; }));
    LoadScene(R"({"objects": [{"name": "Elsewhere"}]})", "elsewhere");
    RunTimedFrame();
    EXPECT_EQ(engine->Http().Count(), 0u);
    EXPECT_EQ(engine->GetScheduler().PendingSequences(), 0u);
}

TEST_F(GameVersionCheck, TheDownloadButtonOpensTheAddressItPassesAndOnlyAWebAddress) {
    server.Route("/version", TestResponse(200, "7.0"));
    LoadMenu(server.Url("/version"), false);
    handler->DownloadNewVersion("https://nightwood-game.github.io/nightwood/download.html");
    handler->DownloadNewVersion("file:///etc/passwd");
    handler->DownloadNewVersion("javascript:alert(1)");
    // Comparing the whole list shows both that the web address was passed on unchanged and that
    // the two other schemes added no entry.
    EXPECT_EQ(engine->App().openedUrls, std::vector<std::string>{"https://nightwood-game.github.io/nightwood/download.html"});
}

TEST_F(GameVersionCheck, ALabelListEntryLeftUnsetIsSaidOnceAndTheOthersStillChange) {
    server.Route("/version", TestResponse(200, "7.0"));
    LoadMenu(server.Url("/version"), false);
    // The list becomes unset, Info A, Info B, unset. A loop that stopped at the first gap would
    // leave both labels at their old text, and the second gap shows that the message is not
    // repeated.
    handler->versionInfo.insert(handler->versionInfo.begin(), Ref<Text>());
    handler->versionInfo.push_back(Ref<Text>());
    ASSERT_TRUE(FramesUntil([&] { return CheckEnded(); }));
    EXPECT_EQ(Label("Info A"), GameVersionHandler::kNewVersionMessage);
    EXPECT_EQ(Label("Info B"), GameVersionHandler::kNewVersionMessage);
    int said = 0;
    for (const auto& line : engine->GetLog().Lines()) said += line.find("versionInfo") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace nw::test
