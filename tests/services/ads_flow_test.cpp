// The advert components against the SDK with our own creatives: what each caller mode asks,
// banners across scene changes, the manager's life up to the return to the first scene, the
// interstitial's loading, showing and closing.
#include <string>

#include "engine/ads/ads_module.h"
#include "services/ads_caller.h"
#include "services/ads_manager.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Callers join several objects with "," themselves, since the text goes between the brackets
// exactly as given.
std::string SceneWith(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }
// extra lands straight after the bannerPosition value, inside the component, so it must begin with
// a comma to keep the JSON valid. Left empty, it adds nothing.
std::string Manager(const std::string& extra = "") {
    return R"({"name": "Ads", "components": [{"type": "AdsManager", "bannerPosition": "Bottom")" + extra + "}]}";
}
// Both arguments are pasted in unescaped, so neither may hold a quote or a backslash. The name is
// also the path that CallerAt looks the component up by.
std::string Caller(const std::string& mode, const std::string& name = "Caller") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "AdsCaller", "adsMode": ")" + mode + R"("}]})";
}

// SetUp only fills in the settings. Each test calls InstallAds before its first scene, because
// that is where the backend is chosen and the module joins the engine. After that the tests load
// scenes, run frames and read the SDK's record through Ads().
class AdsFlow : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetLibrary& assets = engine->GetAssets();
        auto& tip = assets.Add<HouseCreative>("tip");
        tip.headline = "Tip";
        auto& rate = assets.Add<HouseCreative>("rate");
        rate.format = HouseCreative::Format::interstitial;
        rate.clickUrl = "https://nightwood-game.github.io/nightwood/rate.html";
        auto& quiet = assets.Add<HouseCreative>("keep moving");
        // Only "rate" is an interstitial; the other two keep the default format. Two banner
        // creatives are needed for the test that banners take turns: with one, both banners would
        // carry the same.
        settings.houseCreatives = {&tip, &rate, &quiet};
    }
    // The module receives the address of settings, not a list of values, so the backend is written
    // there before the module is made.
    void InstallAds(AdsSettings::Backend backend = AdsSettings::Backend::house) {
        settings.backend = backend;
        engine->AddModule(std::make_unique<AdsModule>(AdsLinksOf(*engine), &settings));
    }
    AdsState& Ads() { return engine->Ads(); }
    AdsCaller* CallerAt(const char* path = "Caller") { return Get<AdsCaller>(path); }

    AdsSettings settings;
};

TEST_F(AdsFlow, ACallerWithAdvertsDisabledMakesNoSdkCallAtAll) {
    InstallAds();
    LoadScene(SceneWith(Manager()), "win");
    Frames(2);
    // The count is taken after the manager has run two frames, so its own SDK calls are already
    // included and any rise after this comes from the disabled caller.
    const int calls = Ads().calls;
    // A scene of its own and one that shares the manager's scene.
    LoadScene(SceneWith(Caller("AdsDsiabled")), "lose");
    Frames(3);
    CallerAt()->CallVideo();
    Frames(3);
    EXPECT_EQ(Ads().calls, calls);
    EXPECT_TRUE(Ads().banners.empty());
    // The manager is there to be called; the caller simply does not.
    ASSERT_NE(CallerAt()->manager.Get(), nullptr);
}

TEST_F(AdsFlow, TwoBannerScenesInARowMakeTwoBannersAndTheFirstStays) {
    InstallAds();
    LoadScene(SceneWith(Manager() + "," + Caller("Banner")), "win");
    Frames(2);
    ASSERT_EQ(Ads().banners.size(), 1u);
    // The id is kept, not a reference, because the list grows when the second banner is made. An
    // equal id later proves that the same banner stayed and was not replaced by a new one.
    const uint64_t first = Ads().banners[0].id;
    LoadScene(SceneWith(Caller("Banner")), "lose");  // the manager came along
    Frames(2);
    ASSERT_EQ(Ads().banners.size(), 2u);
    EXPECT_EQ(Ads().banners[0].id, first);
    for (const BannerAd& b : Ads().banners) {
        EXPECT_EQ(b.load, AdLoad::Loaded);
        EXPECT_FALSE(b.hidden);
        // One load each: the second scene asked for its own banner and did not load the first
        // again.
        EXPECT_EQ(b.loadsAsked, 1);
        EXPECT_EQ(b.size, AdSize::Banner());
        EXPECT_EQ(b.position, AdPosition::Bottom);
        EXPECT_EQ(b.adUnitId, "ca-app-pub-0000000000000000/1000000001");
        ASSERT_NE(b.creative.house, nullptr);
        EXPECT_EQ(b.creative.house->format, HouseCreative::Format::banner);
    }
    // Our creatives take turns.
    EXPECT_NE(Ads().banners[0].creative.house, Ads().banners[1].creative.house);
}

TEST_F(AdsFlow, TheManagerGoesInTheFirstFrameBackAtSceneZeroAndALaterSceneMustBringItsOwn) {
    InstallAds();
    LoadScene(SceneWith(Manager()), "win");
    Frames(2);
    ASSERT_NE(Get<AdsManager>("Ads"), nullptr);
    LoadScene(SceneWith(R"({"name": "Title"})"), "zero");
    ASSERT_NE(Get<AdsManager>("Ads"), nullptr);  // persistent: still there before the first frame
    Frames(1);
    EXPECT_EQ(Get<AdsManager>("Ads"), nullptr);
    // Without a manager of its own a banner scene shows nothing, and says why once.
    LoadScene(SceneWith(Caller("Banner")), "lose");
    Frames(2);
    EXPECT_TRUE(Ads().banners.empty());
    int said = 0;
    // Each log line that mentions the component adds one, however often the word occurs in it, so
    // a complaint repeated every frame would make the count exceed 1.
    for (const auto& line : engine->GetLog().Lines()) said += line.find("AdsCaller") != std::string::npos;
    EXPECT_EQ(said, 1);
    LoadScene(SceneWith(Manager() + "," + Caller("Banner")), "win");
    Frames(2);
    EXPECT_EQ(Ads().banners.size(), 1u);
}

// The caller still gets its banner although the manager lasts a single frame, and the banner
// finishes loading in the frame after the manager has gone.
TEST_F(AdsFlow, AManagerInSceneZeroGoesInItsFirstFrameButItsBannerStays) {
    InstallAds();
    LoadScene(SceneWith(Manager() + "," + Caller("Banner")), "zero");
    Frames(1);
    EXPECT_EQ(Get<AdsManager>("Ads"), nullptr);
    Frames(1);
    ASSERT_EQ(Ads().banners.size(), 1u);
    EXPECT_EQ(Ads().banners[0].load, AdLoad::Loaded);
}

TEST_F(AdsFlow, EachButtonPressWaitsForTheInterstitialAndOnlyButtonModeLoadsOne) {
    InstallAds(AdsSettings::Backend::none);  // nothing ever loads: the waits go on
    LoadScene(SceneWith(Manager() + "," + Caller("Button") + "," + Caller("Banner", "Banner Caller")), "win");
    Frames(1);
    CallerAt("Banner Caller")->CallVideo();  // a banner caller's button does nothing
    // Checked before the real presses, so the two sequences counted later can only come from the
    // Button caller.
    EXPECT_EQ(engine->GetScheduler().PendingSequences(), 0u);
    CallerAt()->CallVideo();
    CallerAt()->CallVideo();
    Frames(120);
    // Two presses give two separate waits but share one interstitial, which is asked to load
    // twice. After 120 frames of failed loading neither wait has given up.
    EXPECT_EQ(engine->GetScheduler().PendingSequences(), 2u);
    ASSERT_EQ(Ads().interstitials.size(), 1u);
    EXPECT_EQ(Ads().interstitials[0].loadsAsked, 2);
    EXPECT_EQ(Ads().interstitials[0].load, AdLoad::Failed);
    // The banner exists even with no backend to fill it; it just has no creative. at() throws if
    // the list is empty, where [] would read past its end.
    EXPECT_TRUE(Ads().banners.at(0).creative.Empty());
    // They end with the manager, back at the title.
    LoadScene(SceneWith(R"({"name": "Title"})"), "zero");
    Frames(2);
    EXPECT_EQ(engine->GetScheduler().PendingSequences(), 0u);
    EXPECT_TRUE(Ads().interstitials.empty());
}

TEST_F(AdsFlow, ALoadedInterstitialShowsOnTheWayBackToTheTitleAndClosesAfterAFewSeconds) {
    InstallAds();
    LoadScene(SceneWith(Manager() + "," + Caller("Button")), "win");
    Frames(1);
    CallerAt()->CallVideo();
    Frames(2);
    EXPECT_EQ(engine->GetScheduler().PendingSequences(), 0u);  // loaded: the wait ended
    ASSERT_EQ(Ads().interstitials.size(), 1u);
    EXPECT_EQ(Ads().interstitials[0].load, AdLoad::Loaded);
    EXPECT_EQ(Ads().interstitials[0].creative.house->format, HouseCreative::Format::interstitial);
    EXPECT_EQ(Ads().Showing(), nullptr);  // not while the match's end shows

    LoadScene(SceneWith(R"({"name": "Title"})"), "zero");
    Frames(1);
    ASSERT_NE(Ads().Showing(), nullptr);
    EXPECT_EQ(Ads().Showing()->shows, 1);
    InputState& input = engine->GetInput();
    // The advert has been up for about one second when Cancel is pressed and must stay. After 2.5
    // seconds more, about 3.5 in all, a touch closes it. The earliest moment it may close
    // therefore lies somewhere between the two.
    Seconds(1);
    input.SetButton("Cancel", true);
    Frames(2);
    input.SetButton("Cancel", false);
    EXPECT_NE(Ads().Showing(), nullptr);  // too early to close
    Seconds(2.5);
    // The start of a touch is enough to close it; no end of the touch is sent.
    input.TouchEvent(0, TouchPhase::Began, {400, 300});
    Frames(1);
    EXPECT_EQ(Ads().Showing(), nullptr);
    EXPECT_TRUE(Ads().interstitials.empty());  // its manager has gone: nothing is left
}

TEST_F(AdsFlow, InitialisationCompletesAtALaterFrameAndAdvertsNeedNotWaitForIt) {
    InstallAds();
    int completed = 0;
    std::string backend;
    MobileAds::Initialize([&](const InitializationStatus& s) {
        ++completed;
        backend = s.backend;
    });
    // Made and asked to load while the callback has yet to run, so this load cannot depend on
    // initialisation having completed. Both finish in the same next frame.
    BannerView early("unit", AdSize::Banner(), AdPosition::Center);
    early.LoadAd(AdRequest::Builder().Build());
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(backend, "house");
    EXPECT_TRUE(early.IsLoaded());
    Frames(3);
    // Three more frames would reveal a callback that ran again.
    EXPECT_EQ(completed, 1);
}

TEST_F(AdsFlow, TheSdkKeepsTheFourNewestBannersAndADestroyedOneGoesAtOnce) {
    InstallAds();
    std::vector<BannerView> views;
    // Six banners against a limit of four: units 0 and 1 are dropped as 4 and 5 arrive, which
    // leaves unit 2 at the front.
    for (int i = 0; i < 6; ++i) views.emplace_back("unit " + std::to_string(i), AdSize::Banner(), AdPosition::Top);
    ASSERT_EQ(Ads().banners.size(), AdsState::kMaxBanners);
    EXPECT_EQ(Ads().banners.front().adUnitId, "unit 2");
    views[0].LoadAd(AdRequest::Builder().Build());  // already let go: nothing happens
    views[5].LoadAd(AdRequest::Builder().Build());
    views[4].LoadAd(AdRequest::Builder().Build());
    views[4].Destroy();
    Frames(1);
    EXPECT_FALSE(views[0].IsLoaded());
    EXPECT_TRUE(views[5].IsLoaded());
    // Units 2, 3 and 5 remain, since unit 4 went without waiting for its load. That makes unit 5
    // the last entry, which the checks through back() rely on.
    EXPECT_EQ(Ads().banners.size(), 3u);
    views[5].Hide();
    EXPECT_TRUE(Ads().banners.back().hidden);
    views[5].Show();
    EXPECT_FALSE(Ads().banners.back().hidden);
}

}  // namespace
}  // namespace nw::test
