// The http advert backend against a local ad server: the protocol's two requests, what a
// served picture and click become, and every way a server's answer is refused.
#include <string>

#include "engine/ads/ads_module.h"
#include "engine/ads/http_ad_source.h"
#include "engine/render/png_writer.h"
#include "support/net_fixture.h"

namespace nw::test {
namespace {

// Makes pictures for a local test server and checks what the http advert backend turns its answers
// into. A load first asks the server for an advert by unit, format and size, then fetches the
// picture named in the JSON answer; a test sets routes for both before it loads. Loading spans
// several frames, so tests run frames until the load state settles, then look at the creative.
std::string Png(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // A varying pattern instead of one flat colour, so a shifted or swapped byte shows when the
    // picture is read back; the values wrap at 256.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 13);
    const std::vector<uint8_t> png = EncodePng(rgba, w, h);
    return std::string(png.begin(), png.end());
}

class HttpAds : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        settings.backend = AdsSettings::Backend::http;
        // The settings are complete before the module is made. They are passed by address, so they
        // live in the fixture and not in a local. The address ends in a slash here, yet requests
        // must still arrive at "/v1/ad" with a single one.
        settings.serverUrl = server.Url("/v1/");
        engine->AddModule(std::make_unique<AdsModule>(AdsLinksOf(*engine), &settings));
    }
    // The exact request the server must see. The slash inside the unit id is escaped as %2F, and
    // the parameters stand in this order because the route is given as one string.
    static std::string Query(const char* format, int w, int h) {
        return std::string("/v1/ad?unit=ca-app-pub-0000000000000000%2F1000000001&format=") + format +
               "&width=" + std::to_string(w) + "&height=" + std::to_string(h);
    }
    // Both strings are pasted into the JSON as they are, so they must not contain quotes or
    // backslashes.
    void Answer(const std::string& image, const std::string& click) {
        server.Route(Query("banner", 320, 50),
                     TestResponse(200, R"({"image": ")" + image + R"(", "click": ")" + click + R"("})"));
    }
    // A banner asked to load, after its answer came.
    BannerAd LoadBanner() {
        BannerView view("ca-app-pub-0000000000000000/1000000001", AdSize::Banner(), AdPosition::Bottom);
        view.LoadAd(AdRequest::Builder().Build());
        // The id is kept instead of a reference, and the banner is looked up again each frame. The
        // result is a copy, so it stays readable after the view goes out of scope.
        const uint64_t id = engine->Ads().banners.back().id;
        EXPECT_TRUE(FramesUntil([&] { return engine->Ads().Banner(id)->load != AdLoad::Loading; }));
        return *engine->Ads().Banner(id);
    }

    AdsSettings settings;
};

TEST_F(HttpAds, AServedPictureAndClickFillTheBanner) {
    server.Route("/img/banner.png", TestResponse(200, Png(320, 50)));
    Answer(server.Url("/img/banner.png"), "https://advertiser.example/landing?from=nightwood");
    const BannerAd b = LoadBanner();
    ASSERT_EQ(b.load, AdLoad::Loaded);
    ASSERT_NE(b.creative.image, nullptr);
    EXPECT_EQ(b.creative.image->width, 320);
    EXPECT_EQ(b.creative.image->height, 50);
    EXPECT_EQ(b.creative.image->rgba.size(), 320u * 50u * 4u);
    // Byte 7 is the second pixel's alpha, 7 * 13 = 91; it would differ if alpha were dropped or
    // forced to opaque.
    EXPECT_EQ(b.creative.image->rgba[7], static_cast<uint8_t>(7 * 13));
    EXPECT_EQ(b.creative.clickUrl, "https://advertiser.example/landing?from=nightwood");
    EXPECT_EQ(engine->Http().Count(), 0u);  // both transfers let go
}

TEST_F(HttpAds, ClicksThatAreNotWebAddressesAreDroppedButThePictureStays) {
    server.Route("/img/banner.png", TestResponse(200, Png(320, 50)));
    for (const char* click : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", ""}) {
        SCOPED_TRACE(click);
        Answer(server.Url("/img/banner.png"), click);
        const BannerAd b = LoadBanner();
        EXPECT_EQ(b.load, AdLoad::Loaded);
        EXPECT_EQ(b.creative.clickUrl, "");
    }
}

TEST_F(HttpAds, EveryBadAnswerLeavesTheBannerUnfilled) {
    // Even unpacked this is only 4096 * 8 * 4 bytes, 128 KiB, so it is refused for its width and
    // not for its weight.
    server.Route("/img/huge.png", TestResponse(200, Png(4096, 8)));
    server.Route("/img/not-a-png.png", TestResponse(200, "<html>hello</html>"));
    // Half a file still begins with a valid signature and header, so the damage shows only further
    // in.
    std::string cut = Png(64, 64);
    cut.resize(cut.size() / 2);
    server.Route("/img/cut.png", TestResponse(200, cut));
    server.Route("/img/heavy.png", TestResponse(200, std::string(2 * 1024 * 1024, 'x')));
    // The body is a good picture, so only the 404 status can be the reason for refusing it.
    server.Route("/img/missing.png", TestResponse(404, Png(320, 50)));
    const std::string good = "https://advertiser.example/";
    struct Case {
        const char* why;
        TestResponse answer;
    } cases[] = {
        {"a picture too large", TestResponse(200, R"({"image": ")" + server.Url("/img/huge.png") + R"(", "click": ")" + good + R"("})")},
        {"not a PNG", TestResponse(200, R"({"image": ")" + server.Url("/img/not-a-png.png") + R"("})")},
        {"a cut PNG", TestResponse(200, R"({"image": ")" + server.Url("/img/cut.png") + R"("})")},
        {"over a megabyte", TestResponse(200, R"({"image": ")" + server.Url("/img/heavy.png") + R"("})")},
        {"a missing picture", TestResponse(200, R"({"image": ")" + server.Url("/img/missing.png") + R"("})")},
        {"a picture on disk", TestResponse(200, R"({"image": "file:///usr/share/pixmaps/debian-logo.png"})")},
        {"no picture", TestResponse(200, R"({"click": "https://advertiser.example/"})")},
        {"not JSON", TestResponse(200, "image=x")},
        {"not an object", TestResponse(200, R"(["image"])")},
        {"no fill", TestResponse(204, "")},
        {"a server error", TestResponse(500, R"({"image": "x"})")},
        {"an answer over 4 KiB", TestResponse(200, R"({"image": ")" + server.Url("/img/huge.png") + R"(", "pad": ")" +
                                                   std::string(5000, ' ') + R"("})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        server.Route(Query("banner", 320, 50), c.answer);
        const BannerAd b = LoadBanner();
        EXPECT_EQ(b.load, AdLoad::Failed);
        EXPECT_TRUE(b.creative.Empty());
    }
    // Failed loads must give up their transfers too, not just the ones that succeed.
    EXPECT_EQ(engine->Http().Count(), 0u);
}

TEST_F(HttpAds, AnInterstitialAsksForTheScreenAndANewLoadReplacesOneUnderWay) {
    server.Route("/img/full.png", TestResponse(200, Png(640, 360)));
    // Held keeps the answer back until Release, so the first request is still open when the second
    // LoadAd comes.
    server.Route(Query("interstitial", 1280, 720),
                 TestResponse(200, R"({"image": ")" + server.Url("/img/full.png") + R"("})").Held());
    InterstitialAd ad("ca-app-pub-0000000000000000/1000000001");
    ad.LoadAd(AdRequest::Builder().Build());
    ASSERT_TRUE(FramesUntil([&] { return server.Hits(Query("interstitial", 1280, 720)) == 1; }));
    ad.LoadAd(AdRequest::Builder().Build());  // asked again: the first answer is not waited for
    ASSERT_TRUE(FramesUntil([&] { return server.Hits(Query("interstitial", 1280, 720)) == 2; }));
    server.Release();
    ASSERT_TRUE(FramesUntil([&] { return ad.IsLoaded(); }));
    // Two advert requests but one picture fetch: the answer to the replaced request was not
    // followed up.
    EXPECT_EQ(server.Hits("/img/full.png"), 1);
    EXPECT_EQ(engine->Ads().interstitials[0].creative.image->width, 640);
}

TEST_F(HttpAds, NoServerLeavesAdvertsUnfilled) {
    settings.serverUrl = "http://127.0.0.1:1/v1";
    // Starting the engine anew drops the modules SetUp installed, so the network and the adverts
    // are added again, now with the changed address.
    StartEngine();
    InstallNet();
    engine->AddModule(std::make_unique<AdsModule>(AdsLinksOf(*engine), &settings));
    const BannerAd b = LoadBanner();
    EXPECT_EQ(b.load, AdLoad::Failed);
}

}  // namespace
}  // namespace nw::test
