// A difficulty card: how the antagonist behaves at one level. The card table holds 41 cards,
// levels 0 to 40 in order, as the data file game/data/zovozevadu_levels.json.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/reflect.h"

namespace nw {

class VidadudExperience : public Asset {
public:
    float speedWalkProgress = 0;  // navigation agent speed, metres per second
    float footSpeedProgress = 0;  // footsteps per second
    Color matColorProgress;       // colour written into the antagonist's materials (HDR, alpha)
    float animatorSpeed = 0;      // animation playback speed; 1 is normal

    static void Reflect(TypeBuilder<VidadudExperience>& t);
};

// The card table has one card per level.
inline constexpr int kVidadudLevelCount = 41;
inline constexpr int kVidadudMaxLevel = kVidadudLevelCount - 1;

// The stored level as the antagonist reads it: above 39 plays as 40, below 1 as 0. The store is
// never clamped, so it remembers how far past the range the player went.
constexpr int ClampVidadudLevel(int stored) {
    if (stored > kVidadudMaxLevel - 1) return kVidadudMaxLevel;
    if (stored < 1) return 0;
    return stored;
}

// The card for a clamped level, or nullptr when the table is too short to hold it.
inline VidadudExperience* VidadudCard(const std::vector<VidadudExperience*>& levels, int level) {
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return nullptr;
    return levels[static_cast<size_t>(level)];
}

}  // namespace nw
