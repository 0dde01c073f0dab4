/*
 * Runs a script's frames, checking for a quit before each one.
 */
#include "engine/automation/script_session.h"

#include "engine/app/engine.h"

namespace nw {

void ScriptSession::RunFrames(long count) const {
    for (long i = 0; i < count && !engine.QuitRequested(); ++i) runFrame();
}

}  // namespace nw
