// The preference store: typed integers and floats under string keys, kept across runs.
//
// Reads are in-memory lookups, cheap enough to call every frame. A write is visible to every later
// read at once and is on disk, atomically, before the call returns; there is nothing to save or
// flush. The store holds no defaults: each reader passes its own, and a key never written (or
// written with the other type) gives the default back. The keys the game uses and their defaults
// are in settings/preference_keys.h.
#pragma once

#include <string_view>

namespace nw::Prefs {

int GetInt(std::string_view key, int defaultValue);
float GetFloat(std::string_view key, float defaultValue);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);

}  // namespace nw::Prefs
