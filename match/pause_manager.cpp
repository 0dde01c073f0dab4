/*
 * Sets the global time scale to 0 or 1; Unpause does not restore an earlier scale.
 */
#include "match/pause_manager.h"

#include "platform/time.h"

namespace nw {

void PauseManager::Pause() { Time::SetTimeScale(0); }
void PauseManager::Unpause() { Time::SetTimeScale(1); }

void PauseManager::Reflect(TypeBuilder<PauseManager>& t) {
    NW_METHOD(t, Pause);
    NW_METHOD(t, Unpause);
}

}  // namespace nw
