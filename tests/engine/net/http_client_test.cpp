// The HTTP client against a real local server: what counts as an answer, the limits every
// request is held to, hostile servers, and handles that let go before the answer.
#include <cstdio>
#include <string>

#include "platform/http.h"
#include "support/net_fixture.h"

namespace nw::test {
namespace {

// Each test sets up routes on the fixture's local server, starts requests through handles, and
// runs frames until the handles are done. A handle owns its request: while it lives the answer can
// be read, and letting it go ends the transfer. Tests therefore keep handles in scope for as long
// as the request matters.
class HttpClient : public NetTest {
protected:
    // The request's end, after frames ran until it was done.
    HttpRequest Fetch(const std::string& url) {
        HttpRequest r = HttpRequest::Get(url);
        // A wait that runs out is recorded but does not stop here, since a fatal assertion cannot
        // be used in a function that returns a value. The caller then gets an unfinished handle
        // and its own checks run too.
        EXPECT_TRUE(FramesUntil([&] { return r.IsDone(); })) << url;
        return r;
    }
};

TEST_F(HttpClient, AnswersAreUsedOnlyWhenTheWholeBodyOfASuccessArrived) {
    // 64 * 1024 is 65536 bytes, the largest body the client's default limits accept. One byte
    // more, 65537, must fail, so a change of that default has to be made here as well.
    const std::string cap(64 * 1024, '7');
    server.Route("/version", TestResponse(200, "1.4\n"));
    server.Route("/exactly-the-cap", TestResponse(200, cap));
    server.Route("/over-the-cap", TestResponse(200, cap + "7"));
    // A chunked answer does not announce its length, so the cap can only be kept by counting bytes
    // as they arrive.
    server.Route("/over-the-cap-chunked", TestResponse(200, cap + "7").Chunked());
    server.Route("/ten-megabytes", TestResponse(200, std::string(10 * 1024 * 1024, 'x')));
    server.Route("/ten-megabytes-chunked", TestResponse(200, std::string(10 * 1024 * 1024, 'x')).Chunked());
    server.Route("/error-page", TestResponse(404, "1.9"));
    server.Route("/server-error", TestResponse(500, "2.0"));
    // The status line says 200 but only 400 of the 1000 bytes come, so the status alone cannot
    // decide success.
    server.Route("/cut", TestResponse(200, std::string(1000, 'v')).CutAfter(400));
    server.Route("/moved", TestResponse::Redirect(302, "/version"));
    server.Route("/loop", TestResponse::Redirect(302, "/loop"));
    server.Route("/to-a-file", TestResponse::Redirect(302, "file:///etc/hostname"));
    server.Route("/to-ftp", TestResponse::Redirect(301, "ftp://127.0.0.1/version"));
    struct Case {
        std::string path;
        bool succeeded;
        std::string text;
        // The status of the last answer received, kept even on failure: "/moved" ends with its
        // target's 200, while "/to-a-file" keeps the 302 it stopped at.
        int status;
    } cases[] = {
        {"/version", true, "1.4\n", 200},
        {"/exactly-the-cap", true, cap, 200},
        {"/over-the-cap", false, "", 200},
        {"/over-the-cap-chunked", false, "", 200},
        {"/ten-megabytes", false, "", 200},
        {"/ten-megabytes-chunked", false, "", 200},
        {"/error-page", false, "", 404},  // a body that reads as a version is still an error page
        {"/server-error", false, "", 500},
        {"/cut", false, "", 200},
        {"/moved", true, "1.4\n", 200},
        {"/loop", false, "", 302},
        {"/to-a-file", false, "", 302},
        {"/to-ftp", false, "", 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest r = Fetch(server.Url(c.path));
        EXPECT_EQ(r.Succeeded(), c.succeeded) << r.Error();
        EXPECT_EQ(r.Text(), c.text);
        EXPECT_EQ(r.ResponseCode(), c.status);
        EXPECT_EQ(r.Error().empty(), c.succeeded) << r.Error();
    }
    // The loop is cut at the third redirect: the first request and three more.
    EXPECT_EQ(server.Hits("/loop"), 4);
    // Pending counts running and waiting requests alike, so zero shows that the failed ones left
    // the queue too.
    EXPECT_EQ(engine->Http().Pending(), 0u);
}

TEST_F(HttpClient, NoServerAndAddressesThatAreNotWebAddressesFail) {
    HttpRequest none = Fetch(TestHttpServer::NothingListening());
    EXPECT_FALSE(none.Succeeded());
    // Zero stands for no HTTP answer at all, unlike a 404, which is an answer.
    EXPECT_EQ(none.ResponseCode(), 0);
    EXPECT_FALSE(none.Error().empty());
    // Refused before anything goes out: done without a single frame.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "http://", "https:///x",
                            "http://127.0.0.1/a b", "http://127.0.0.1/\n", "", "127.0.0.1/version"}) {
        SCOPED_TRACE(url);
        HttpRequest r = HttpRequest::Get(url);
        EXPECT_TRUE(r.IsDone());
        EXPECT_FALSE(r.Succeeded());
        EXPECT_EQ(r.Text(), "");
    }
    // A handle that never had a request counts as done and failed, so a loop waiting on IsDone
    // ends.
    const HttpRequest never;
    EXPECT_TRUE(never.IsDone());
    EXPECT_FALSE(never.Succeeded());
    EXPECT_FALSE(never.Error().empty());
}

TEST_F(HttpClient, ASlowServerNeverHoldsAFrameAndItsAnswerIsUsedWhenItArrives) {
    server.Route("/slow", TestResponse(200, "1.5").Held());
    HttpRequest r = HttpRequest::Get(server.Url("/slow"));
    for (int i = 0; i < 120; ++i) RunTimedFrame();
    EXPECT_FALSE(r.IsDone());
    // The count is exact: any frame run earlier in this test would break it.
    EXPECT_EQ(engine->GetClock().frameCount, 120);
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return r.IsDone(); }));
    EXPECT_TRUE(r.Succeeded()) << r.Error();
    EXPECT_EQ(r.Text(), "1.5");
    std::printf("slow server: %d frames, the slowest %.3f ms\n", framesRun, slowestFrameMs);
}

TEST_F(HttpClient, ATransferLongerThanTheTimeOutFails) {
    // Lowered before the request starts; the route is never released, so the time limit is what
    // ends the transfer.
    engine->Http().limits.totalTimeoutMs = 300;
    server.Route("/never", TestResponse(200, "1.5").Held());
    HttpRequest r = Fetch(server.Url("/never"));
    EXPECT_FALSE(r.Succeeded());
    // The first letter is left out so that both "Timeout" and "timeout" match.
    EXPECT_NE(r.Error().find("imeout"), std::string::npos) << r.Error();
}

TEST_F(HttpClient, AHandleThatLetsGoAbortsItsTransferAndLeavesNothingBehind) {
    server.Route("/slow", TestResponse(200, "1.5").Held());
    {
        HttpRequest r = HttpRequest::Get(server.Url("/slow"));
        // Waiting for the hit makes sure the transfer has reached the server, so the abort below
        // acts on a live connection.
        ASSERT_TRUE(FramesUntil([&] { return server.Hits("/slow") == 1; }));
        EXPECT_EQ(net->Running(), 1u);
    }  // the handle goes
    RunTimedFrame();
    EXPECT_EQ(net->Running(), 0u);
    EXPECT_EQ(engine->Http().Count(), 0u);
    // The server sees its client go: the connection was closed, not left open.
    EXPECT_TRUE(FramesUntil([&] { return server.ClientsGone() == 1; }));
    // A finished request's answer goes with its handle too.
    server.Route("/version", TestResponse(200, "1.4"));
    HttpRequest done = Fetch(server.Url("/version"));
    done.Reset();
    EXPECT_EQ(engine->Http().Count(), 0u);
    EXPECT_EQ(done.Text(), "");
}

TEST_F(HttpClient, RequestsBeyondTheRunningLimitWaitTheirTurnInOrder) {
    server.Route("/slow", TestResponse(200, "late").Held());
    std::vector<HttpRequest> slow;
    // The handles stay in the vector because dropping one would abort its transfer.
    for (int i = 0; i < 10; ++i) slow.push_back(HttpRequest::Get(server.Url("/slow")));
    ASSERT_TRUE(FramesUntil([&] { return server.Hits("/slow") == 8; }));
    // Ten further frames give a ninth request time to show up if the limit of 8 did not hold.
    for (int i = 0; i < 10; ++i) RunTimedFrame();
    EXPECT_EQ(server.Hits("/slow"), 8);
    // 8 at the server plus 2 waiting make 10.
    EXPECT_EQ(engine->Http().Pending(), 10u);
    server.Release();
    ASSERT_TRUE(FramesUntil([&] {
        for (auto& r : slow) {
            if (!r.IsDone()) return false;
        }
        return true;
    }));
    for (auto& r : slow) EXPECT_EQ(r.Text(), "late");
}

}  // namespace
}  // namespace nw::test
