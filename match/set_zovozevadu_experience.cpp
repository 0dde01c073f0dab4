#include "match/set_zovozevadu_experience.h"

#include "platform/prefs.h"
#include "settings/preference_keys.h"

namespace nw {

SetZovozevaduExperience::SetZovozevaduExperience() : key(prefkeys::kNpcZovozevaduLevel.key) {}

void SetZovozevaduExperience::SetXp() {
    value = Prefs::GetInt(key, prefkeys::kNpcZovozevaduLevel.defaultValue);
    // Unclamped on purpose: only readers clamp, so the store remembers a streak past the ends.
    // The arithmetic wraps instead of overflowing at the 32-bit limits.
    if (xpBehaviour == experienceType::plus) value = static_cast<int>(static_cast<unsigned>(value) + 1u);
    else if (xpBehaviour == experienceType::less) value = static_cast<int>(static_cast<unsigned>(value) - 1u);
    Prefs::SetInt(key, value);
}

void SetZovozevaduExperience::SetDebugXp() {
    value = Prefs::GetInt(key, prefkeys::kNpcZovozevaduLevel.defaultValue);
    Prefs::SetInt(key, debugXp);
}

void SetZovozevaduExperience::Start() {
    if (xpMode == VidadudDebugMode::Release) SetXp();
    else if (xpMode == VidadudDebugMode::Debug) SetDebugXp();
}

void SetZovozevaduExperience::Reflect(TypeBuilder<SetZovozevaduExperience>& t) {
    NW_FIELD(t, key, FieldAccess::Runtime);
    NW_FIELD(t, value, FieldAccess::Runtime);
    NW_FIELD(t, xpMode);
    NW_FIELD(t, debugXp);
    NW_FIELD(t, xpBehaviour);
    NW_METHOD(t, SetXp);
    NW_METHOD(t, SetDebugXp);
}

}  // namespace nw
