// The application: scenes, quitting, the version, outside addresses, vibration and the log.
#pragma once

#include <string>
#include <string_view>

namespace nw {

namespace Application {
// Replaces the current scene at the end of this frame by the build-list scene of that name.
// A name not in the build list is logged and ignored.
void LoadScene(std::string_view sceneName);
int ActiveSceneBuildIndex();             // -1 for a scene that is not in the build list
const std::string& ActiveSceneName();
void Quit();                             // ends the main loop after this frame
const std::string& Version();            // the version given to the build, "0.1.0"
// Opens an http or https address in the user's browser, never through a shell. Anything else
// (file:, javascript:, a bare path, an address with spaces or control characters) is refused
// and logged. Returns whether the address was handed on.
bool OpenURL(std::string_view url);
// The device's default vibration. A no-op until a device with rumble is connected.
void Vibrate();
bool IsHeadless();
// Whether the game's window has the input focus (the pause menu opens when it goes).
bool IsFocused();
// Frames per second the main loop is held to; 0 or less runs as fast as it can.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
}  // namespace Application

namespace Debug {
void Log(std::string_view line);
void LogWarning(std::string_view line);
}  // namespace Debug

}  // namespace nw
