/*
 * Maps the names scripts use for engine state onto small accessor functions. Each getter takes the
 * EngineFields view, reaches the engine through E (or its render settings through R) and returns
 * the current value, so nothing is cached here. Reflect binds names to getters, and to a setter
 * for the few fields scripts may write. Setters return false and fill in the error text when they
 * refuse a value, leaving the engine unchanged. Type registers the whole set the first time it is
 * asked for.
 */
#include "engine/automation/engine_fields.h"

#include <string>
#include <vector>

#include "engine/app/engine.h"

namespace nw {

namespace {

// The view is const in the getters but the engine it refers to is not, which lets setters share
// this helper.
Engine& E(const EngineFields& f) { return f.GetEngine(); }

// Returns a reference to the engine's own string, so the value follows the engine's state and must
// be copied to be kept across a scene change.
const std::string& CurrentScene(const EngineFields& f) { return E(f).SceneName(); }
int BuildIndex(const EngineFields& f) { return E(f).BuildIndex(); }
// The clocks keep doubles; scripts see them at the precision the game's own time has.
float GameTime(const EngineFields& f) { return static_cast<float>(E(f).GetClock().gameTime); }
float Realtime(const EngineFields& f) { return static_cast<float>(E(f).GetClock().realtime); }
float TimeScale(const EngineFields& f) { return E(f).GetClock().timeScale; }
float DeltaTime(const EngineFields& f) { return E(f).GetClock().deltaTime; }
int Frame(const EngineFields& f) { return E(f).GetClock().frameCount; }
int Objects(const EngineFields& f) { return E(f).GetWorld().ObjectCount(); }
int Vibrations(const EngineFields& f) { return E(f).App().vibrations; }
float ListenerVolume(const EngineFields& f) { return E(f).Mix().listenerVolume; }
// The group is a template argument so that each volume has a function of its own, which Reflect
// can name as a compile-time accessor without passing a group at run time.
template <SoundGroup G>
float GroupVolume(const EngineFields& f) { return E(f).Mix().GroupVolume(G); }
int TargetFrameRate(const EngineFields& f) { return E(f).App().targetFrameRate; }
bool Quit(const EngineFields& f) { return E(f).QuitRequested(); }
bool Focused(const EngineFields& f) { return E(f).App().focused; }
// A script takes the focus away the way another window would (or gives it back).
bool SetFocused(EngineFields& f, const bool& focused, std::string&) {
    E(f).App().focused = focused;
    return true;
}
std::vector<std::string> HeldButtons(const EngineFields& f) { return E(f).GetInput().HeldButtons(); }
const std::string& ListeningBinding(const EngineFields& f) { return E(f).GetInput().Bindings().Listening(); }
const std::string& BindingsFile(const EngineFields& f) { return E(f).GetInput().Bindings().PlayerFile(); }
const std::vector<std::string>& OpenedUrls(const EngineFields& f) { return E(f).App().openedUrls; }
// The advert SDK: what the game asked of it and what shows.
int AdsCalls(const EngineFields& f) { return E(f).Ads().calls; }
const std::string& AdsBackend(const EngineFields& f) { return E(f).Ads().backend; }
int AdBanners(const EngineFields& f) { return static_cast<int>(E(f).Ads().banners.size()); }
// A banner counts as shown when it is not hidden and has a creative; one still without a creative
// counts in adBanners but not here.
int AdBannersShown(const EngineFields& f) {
    int n = 0;
    for (const BannerAd& b : E(f).Ads().banners) n += !b.hidden && !b.creative.Empty();
    return n;
}
// True while Showing returns an advert; the pointer itself is not handed to scripts.
bool AdInterstitialShowing(const EngineFields& f) { return E(f).Ads().Showing() != nullptr; }
int HttpPending(const EngineFields& f) { return static_cast<int>(E(f).Http().Pending()); }
// Copies the log's lines into a vector, so the result is a snapshot that later log output does not
// change. The cost grows with the length of the log.
std::vector<std::string> LogLines(const EngineFields& f) {
    const auto& lines = E(f).GetLog().Lines();
    return {lines.begin(), lines.end()};
}

const RenderSettings& R(const EngineFields& f) { return E(f).Render(); }
// Enum settings go out as their underlying integers, so a script compares them with numbers and
// renumbering the enum changes what scripts see.
int Anisotropic(const EngineFields& f) { return static_cast<int>(R(f).anisotropic); }
float LodBias(const EngineFields& f) { return R(f).lodBias; }
int PixelLights(const EngineFields& f) { return R(f).pixelLightCount; }
int Shadows(const EngineFields& f) { return static_cast<int>(R(f).shadows); }
int ShadowResolution(const EngineFields& f) { return static_cast<int>(R(f).shadowResolution); }
int TextureLimit(const EngineFields& f) { return R(f).masterTextureLimit; }
float RenderScale(const EngineFields& f) { return R(f).renderScale; }
int ScreenWidth(const EngineFields& f) { return R(f).width; }
int ScreenHeight(const EngineFields& f) { return R(f).height; }
bool FullScreen(const EngineFields& f) { return R(f).fullScreen; }
// The display's modes as [[width, height, hertz], ...], lowest first.
std::vector<std::vector<int>> Resolutions(const EngineFields& f) {
    std::vector<std::vector<int>> out;
    // A 1920 by 1080 mode at 60 Hz becomes [1920, 1080, 60], the same order SetResolutions reads
    // back.
    for (const Screen::Resolution& r : R(f).resolutions) out.push_back({r.width, r.height, r.refreshRate});
    return out;
}
// A headless run has no display, so a script may stand in for one and hand the resolution
// applier any list; a window's list is the display's own.
bool SetResolutions(EngineFields& f, const std::vector<std::vector<int>>& modes, std::string& error) {
    // Checked before the entries, so with a window open even a well-formed list is refused.
    if (!E(f).Options().headless) {
        error = "screen.resolutions is the display's own while a window is open";
        return false;
    }
    std::vector<Screen::Resolution> list;
    for (const auto& m : modes) {
        // Sizes must be above 0 but the rate may be 0: [1280, 720, 0] is accepted, while [0, 720,
        // 60] and [1280, 720] are refused.
        if (m.size() != 3 || m[0] <= 0 || m[1] <= 0 || m[2] < 0) {
            error = "screen.resolutions takes [width, height, hertz] entries of positive sizes";
            return false;
        }
        list.push_back({m[0], m[1], m[2]});
    }
    // The new list replaces the old one only after every entry has passed, so one bad entry leaves
    // the earlier modes in place. An empty list is accepted and clears them.
    E(f).Render().resolutions = std::move(list);
    return true;
}

// Zero is allowed; a negative scale is refused and the clock keeps its former one.
bool SetTimeScale(EngineFields& f, const float& scale, std::string& error) {
    if (scale < 0) {
        error = "timeScale is a number of 0 or more";
        return false;
    }
    E(f).GetClock().timeScale = scale;
    return true;
}

}  // namespace

void EngineFields::Reflect(TypeBuilder<EngineFields>& t) {
    t.Property<&CurrentScene>("scene");
    t.Property<&BuildIndex>("buildIndex");
    t.Property<&GameTime>("time");
    t.Property<&Realtime>("realtime");
    t.Property<&TimeScale, &SetTimeScale>("timeScale");
    t.Property<&DeltaTime>("deltaTime");
    t.Property<&Frame>("frame");
    t.Property<&Objects>("objects");
    t.Property<&Vibrations>("vibrations");
    t.Property<&ListenerVolume>("listenerVolume");
    t.Property<&GroupVolume<SoundGroup::Ambience>>("volume.ambience");
    t.Property<&GroupVolume<SoundGroup::Effects>>("volume.effects");
    t.Property<&GroupVolume<SoundGroup::Interface>>("volume.interface");
    t.Property<&TargetFrameRate>("targetFrameRate");
    t.Property<&Quit>("quit");
    t.Property<&Focused, &SetFocused>("focused");
    t.Property<&OpenedUrls>("openedUrls");
    t.Property<&HeldButtons>("heldButtons");
    t.Property<&ListeningBinding>("listeningBinding");
    t.Property<&BindingsFile>("bindingsFile");
    t.Property<&LogLines>("log");
    t.Property<&Anisotropic>("quality.anisotropicFiltering");
    t.Property<&LodBias>("quality.lodBias");
    t.Property<&PixelLights>("quality.pixelLightCount");
    t.Property<&Shadows>("quality.shadows");
    t.Property<&ShadowResolution>("quality.shadowResolution");
    t.Property<&TextureLimit>("quality.masterTextureLimit");
    t.Property<&RenderScale>("quality.resolutionScalingFixedDPIFactor");
    t.Property<&ScreenWidth>("screen.width");
    t.Property<&ScreenHeight>("screen.height");
    t.Property<&FullScreen>("screen.fullScreen");
    t.Property<&Resolutions, &SetResolutions>("screen.resolutions");
    t.Property<&HttpPending>("httpPending");
    t.Property<&AdsBackend>("adsBackend");
    t.Property<&AdsCalls>("adsCalls");
    t.Property<&AdBanners>("adBanners");
    t.Property<&AdBannersShown>("adBannersShown");
    t.Property<&AdInterstitialShowing>("adInterstitialShowing");
}

const TypeInfo& EngineFields::Type() {
    // The static's initialiser runs once, on the first call, and later calls reuse the reference.
    // Registration has to come before Find, whose result is dereferenced without a test.
    static const TypeInfo& type = []() -> const TypeInfo& {
        Types().RegisterObject<EngineFields>("Engine");
        return *Types().Find(TypeIdOf<EngineFields>());
    }();
    return type;
}

}  // namespace nw
