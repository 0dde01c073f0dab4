// Opening an outside address: only a plain web address may leave the game, and it goes to the
// desktop's opener as one argument, never through a shell.
#pragma once

#include <string_view>

namespace nw {

class Log;

// http or https, a host, at most 2048 bytes, and no character that could make it read as
// anything but one address (spaces, controls, quotes, backslashes, backticks).
bool IsWebAddress(std::string_view url);
// Hands a checked address to xdg-open without waiting for the browser; false (with a warning)
// when the opener cannot be started.
bool OpenInBrowser(std::string_view url, Log& log);

}  // namespace nw
