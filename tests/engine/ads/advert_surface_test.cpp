// The game's advert surface (the template "adverts") shows what the SDK shows: the newest
// banner docked at its position at its size under the canvas's scaler, our creatives' words, an
// interstitial over everything with its close hint once it can be closed, and clicks that open
// the advert's address; its banners' canvas draws under the scene's own interface. Our creatives
// speak the stored language, and a banner keeps its screen corner in a right-to-left interface.
#include "engine/ads/ads_module.h"
#include "engine/ui/ui_system.h"
#include "platform/prefs.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

class AdvertSurfaceTest : public EngineTest {
protected:
    AdvertSurfaceTest() : EngineTest(NW_GAME_DIR) {}
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddModule(std::make_unique<AdsModule>(AdsLinksOf(*engine)));
        LoadScene(R"({"objects": [
            {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
                {"name": "Counter", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                    "sizeDelta": [400, 80]}, {"type": "Image"}]}]},
            {"template": "adverts", "name": "Adverts"}]})");
    }
    BannerView Banner(AdPosition position) {
        BannerView b("unit", AdSize::Banner(), position);
        b.LoadAd(AdRequest::Builder().Build());
        return b;
    }
    GameObject& Slot() { return *Object("Adverts/Banners/Banner"); }
    RectTransform& SlotRect() { return *Slot().GetComponent<RectTransform>(); }
    std::string Part(const char* path) { return Get<Text>(std::string("Adverts/Banners/Banner/") + path)->text; }
};

TEST_F(AdvertSurfaceTest, TheNewestShownBannerDocksAtItsPositionWithItsCreative) {
    Frames(2);
    EXPECT_FALSE(Slot().ActiveSelf());
    struct Case {
        AdPosition position;
        Vec2 dock;
    } cases[] = {
        {AdPosition::Top, {0.5f, 1}},    {AdPosition::Bottom, {0.5f, 0}},    {AdPosition::TopLeft, {0, 1}},
        {AdPosition::TopRight, {1, 1}},  {AdPosition::BottomLeft, {0, 0}},   {AdPosition::BottomRight, {1, 0}},
        {AdPosition::Center, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        Banner(c.position);
        Frames(2);
        ASSERT_TRUE(Slot().ActiveSelf());
        EXPECT_EQ(SlotRect().anchorMin, c.dock);
        EXPECT_EQ(SlotRect().anchorMax, c.dock);
        EXPECT_EQ(SlotRect().pivot, c.dock);
        EXPECT_EQ(SlotRect().sizeDelta, (Vec2{320, 50}));
        // At 1280 x 720, the canvas's reference size: the banner is 320 x 50 pixels, against its edge.
        const Rect screen = SlotRect().ScreenRect();
        EXPECT_NEAR(screen.width, 320, 0.5);
        EXPECT_NEAR(screen.height, 50, 0.5);
        EXPECT_NEAR(screen.x, c.dock.x * (1280 - 320), 0.5);
        EXPECT_NEAR(screen.y, c.dock.y * (720 - 50), 0.5);
        const BannerAd& shown = engine->Ads().banners.back();
        EXPECT_EQ(Part("Headline"), shown.creative.house->headline);
        EXPECT_EQ(Part("Body"), shown.creative.house->body);
    }
}

TEST_F(AdvertSurfaceTest, OurCreativesSpeakTheStoredLanguageAndFollowAChange) {
    for (bool interstitial : {false, true}) {
        SCOPED_TRACE(interstitial ? "interstitial" : "banner");
        Prefs::SetInt("Assembly_Language", 0);
        InterstitialAd ad("unit");
        if (interstitial) {
            ad.LoadAd(AdRequest::Builder().Build());
            Frames(2);
            ad.Show();
        } else {
            Banner(AdPosition::Bottom);
        }
        Frames(2);
        const std::string slot = interstitial ? "Adverts/Interstitial Canvas/Interstitial/" : "Adverts/Banners/Banner/";
        const AdCreative& shown = interstitial ? engine->Ads().Showing()->creative : engine->Ads().banners.back().creative;
        ASSERT_NE(shown.house, nullptr);
        const HouseCreative& c = *shown.house;
        ASSERT_GT(c.headlines.size(), 4u);
        ASSERT_NE(c.headlines[4], c.headline);
        struct Step {
            int language;
            std::string headline, body;
        } steps[] = {
            {0, c.headline, c.body},
            {4, c.headlines[4], c.bodies[4]},
            {57, c.headline, c.body},  // a language it has no words for: its own
            {4, c.headlines[4], c.bodies[4]},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.language);
            Prefs::SetInt("Assembly_Language", s.language);
            Frames(1);
            EXPECT_EQ(Get<Text>(slot + "Headline")->text, s.headline);
            EXPECT_EQ(Get<Text>(slot + "Body")->text, s.body);
        }
    }
}

TEST_F(AdvertSurfaceTest, ABannerKeepsItsScreenCornerAndMirrorsItsWordsRightToLeft) {
    Banner(AdPosition::BottomLeft);
    for (LayoutDirection d : {LayoutDirection::RightToLeft, LayoutDirection::LeftToRight, LayoutDirection::RightToLeft}) {
        SCOPED_TRACE(static_cast<int>(d));
        Interface::SetLayoutDirection(d);
        Frames(2);
        const Rect banner = SlotRect().ScreenRect();
        EXPECT_NEAR(banner.x, 0, 0.5);
        EXPECT_NEAR(banner.y, 0, 0.5);
        const float headline = Get<RectTransform>("Adverts/Banners/Banner/Headline")->ScreenRect().Center().x;
        const float body = Get<RectTransform>("Adverts/Banners/Banner/Body")->ScreenRect().Center().x;
        EXPECT_EQ(headline > body, d == LayoutDirection::RightToLeft);
    }
}

TEST_F(AdvertSurfaceTest, TheBannerGrowsWithTheWindowAsTheCanvasScalerSays) {
    Banner(AdPosition::Bottom);
    engine->Render().width = 2560;
    engine->Render().height = 1440;
    Frames(2);
    EXPECT_NEAR(SlotRect().ScreenRect().width, 640, 0.5);
    EXPECT_NEAR(SlotRect().ScreenRect().height, 100, 0.5);
}

TEST_F(AdvertSurfaceTest, HiddenBannersDoNotShowAndTheNextNewestTakesTheSlot) {
    BannerView first = Banner(AdPosition::Top);
    BannerView second = Banner(AdPosition::Bottom);
    Frames(2);
    EXPECT_EQ(SlotRect().anchorMin, (Vec2{0.5f, 0}));
    second.Hide();
    Frames(1);
    EXPECT_EQ(SlotRect().anchorMin, (Vec2{0.5f, 1}));
    first.Hide();
    Frames(1);
    EXPECT_FALSE(Slot().ActiveSelf());
}

TEST_F(AdvertSurfaceTest, ABannerClickOpensItsAdvertsAddressWhenItHasOne) {
    auto& surface = *Get<AdvertSurface>("Adverts");
    Banner(AdPosition::Bottom);  // our first banner: a tip, no address
    Frames(2);
    surface.ClickBanner(0);
    EXPECT_TRUE(engine->App().openedUrls.empty());
    Banner(AdPosition::Bottom);  // the next: a call to rate the game
    Frames(2);
    surface.ClickBanner(0);
    EXPECT_EQ(engine->App().openedUrls, std::vector<std::string>{"https://nightwood-game.github.io/nightwood/rate.html"});
}

TEST_F(AdvertSurfaceTest, BannersDrawUnderTheScenesInterfaceAndTheInterstitialOverEverything) {
    Banner(AdPosition::Bottom);
    InterstitialAd ad("unit");
    ad.LoadAd(AdRequest::Builder().Build());
    Frames(2);
    ad.Show();
    Frames(1);
    ASSERT_TRUE(Object("Adverts/Interstitial Canvas/Interstitial")->ActiveSelf());
    const UiDrawList& list = engine->Interface().DrawList();
    // Quads by where they lie: the banner's panel (inside its 320 x 50 at the bottom's middle), the
    // counter's (400 x 80 at the bottom) and the interstitial's (the whole window).
    auto firstQuad = [&](auto test) {
        for (size_t i = 0; i < list.quads.size(); ++i) {
            if (test(list.quads[i])) return static_cast<int>(i);
        }
        return -1;
    };
    const int banner = firstQuad([](const UiQuad& q) {
        return q.x0 >= 480 && q.x1 <= 800 && q.y0 >= 0 && q.y1 <= 50 && q.x1 - q.x0 < 400;
    });
    const int counter = firstQuad([](const UiQuad& q) { return q.x1 - q.x0 == 400 && q.y1 - q.y0 == 80; });
    const int cover = firstQuad([](const UiQuad& q) { return q.x1 - q.x0 == 1280 && q.y1 - q.y0 == 720; });
    ASSERT_GE(banner, 0);
    ASSERT_GE(counter, 0);
    ASSERT_GE(cover, 0);
    EXPECT_LT(banner, counter);
    EXPECT_LT(counter, cover);
}

TEST_F(AdvertSurfaceTest, TheCloseHintShowsOnceTheInterstitialCanBeClosedAndClicksOpenItsAddress) {
    InterstitialAd ad("unit");
    ad.LoadAd(AdRequest::Builder().Build());
    Frames(2);
    ad.Show();
    Frames(2);
    GameObject& close = *Object("Adverts/Interstitial Canvas/Interstitial/Close");
    EXPECT_FALSE(close.ActiveSelf());
    Seconds(3);
    EXPECT_TRUE(close.ActiveSelf());
    auto& surface = *Get<AdvertSurface>("Adverts");
    // The first of our interstitials asks to rate the game.
    const std::string url = engine->Ads().Showing()->creative.clickUrl;
    EXPECT_EQ(url, "https://nightwood-game.github.io/nightwood/rate.html");
    surface.ClickInterstitial();
    surface.ClickBanner(0);  // no banner shown: nothing
    surface.ClickBanner(7);  // no such slot: nothing
    EXPECT_EQ(engine->App().openedUrls, std::vector<std::string>{url});
    EXPECT_EQ(engine->Ads().clicks, 1);
    engine->GetInput().SetButton("Cancel", true);
    Frames(2);
    EXPECT_FALSE(Object("Adverts/Interstitial Canvas/Interstitial")->ActiveSelf());
}

}  // namespace
}  // namespace nw::test
