#include "game/game_types.h"

#include "audio/audio_types.h"
#include "engine/core/platform_types.h"
#include "match/match_types.h"
#include "platform/reflect.h"

namespace nw {

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& t = Types();
    RegisterPlatformTypes(t);
    RegisterMatchTypes(t);
    RegisterAudioTypes(t);
}

}  // namespace nw
