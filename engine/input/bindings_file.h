// The player's own bindings: a file beside the preference store holding the whole set of named
// axes and buttons in the shipped file's own format, read by the same hardened parser. Only the
// axes and buttons are taken from it; the dead zone, the trigger press, the mouse scale and the
// interface's navigation names always come from the shipped file, so a hand-edited or damaged
// file cannot take the menus away.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_bindings.h"

namespace nw {

// Far beyond any real set (the shipped one is under 2 KB).
inline constexpr size_t kMaxBindingsFileBytes = 64u << 10;

// "<folder>/<store's name without its extension>-bindings.json" beside the preference store:
// ~/.config/nightwood/prefs-bindings.json for the user's, and beside a --prefs file for tests
// and scripts. Empty for an empty store path (a store in memory keeps its bindings in memory).
std::string UserBindingsPath(const std::string& prefsPath);

// The axes and buttons of `set` as bindings-file JSON.
std::string BindingsFileText(const InputBindings& set);

// Reads the player's file over `defaults`: true with `out` set when the file is there and sound
// (names it leaves out come from the defaults, names the defaults do not have are left out); false with `problem` set when it is damaged;
// false with `problem` empty when there is no file.
bool ReadUserBindings(const std::string& path, const InputBindings& defaults, InputBindings& out, std::string& problem);

// Keeps `set` in the player's file, written atomically; a set equal to the defaults removes the
// file instead, so that later shipped defaults reach the player. An error text, or nothing.
std::optional<std::string> WriteUserBindings(const std::string& path, const InputBindings& set,
                                             const InputBindings& defaults);

}  // namespace nw
