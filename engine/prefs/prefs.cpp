// The preference functions of platform/prefs.h, answered by the running engine's store.
#include "engine/core/current.h"
#include "engine/prefs/pref_store.h"
#include "platform/prefs.h"

namespace nw {

namespace {
PrefStore& P() { return Current<PrefStore>::Require("engine"); }
}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) { return P().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return P().GetFloat(key, defaultValue); }
void Prefs::SetInt(std::string_view key, int value) { P().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { P().SetFloat(key, value); }

}  // namespace nw
