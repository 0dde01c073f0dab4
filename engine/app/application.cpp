// The application's platform functions (platform/application.h): scenes, quitting, the version,
// outside addresses, vibration, the frame rate and the debug log.
#include "platform/application.h"

#include "engine/app/engine.h"
#include "engine/app/url_opener.h"
#include "platform/value.h"

namespace nw {

namespace {
Engine& E() { return Engine::Current(); }
}  // namespace

void Application::LoadScene(std::string_view sceneName) { E().RequestScene(sceneName); }
int Application::ActiveSceneBuildIndex() { return E().BuildIndex(); }
const std::string& Application::ActiveSceneName() { return E().SceneName(); }
void Application::Quit() { E().Quit(); }
bool Application::IsFocused() { return E().App().focused; }

const std::string& Application::Version() {
    static const std::string version = NW_VERSION;
    return version;
}

bool Application::OpenURL(std::string_view url) {
    Engine& e = E();
    if (!IsWebAddress(url)) {
        // Quoted with escapes: a refused address may carry control characters meant for the terminal.
        e.GetLog().Write(Log::Level::Warning, "OpenURL refused an address that is not a plain http or https address: " +
                                                  FormatValue(Value(url.substr(0, 200))));
        return false;
    }
    e.App().openedUrls.emplace_back(url);
    e.App().addressesToOpen.emplace_back(url);
    return true;
}

void Application::Vibrate() {
    AppRequests& app = E().App();
    ++app.vibrations;
    ++app.pendingRumbles;
}

bool Application::IsHeadless() { return E().Options().headless; }
int Application::TargetFrameRate() { return E().App().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { E().App().targetFrameRate = framesPerSecond; }

void Debug::Log(std::string_view line) { E().GetLog().Write(nw::Log::Level::Info, line); }
void Debug::LogWarning(std::string_view line) { E().GetLog().Write(nw::Log::Level::Warning, line); }

}  // namespace nw
