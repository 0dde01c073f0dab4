// What a script's commands run against: the engine, its targets, the output and the frame.
#pragma once

#include <functional>
#include <iosfwd>

#include "engine/automation/script_status.h"

namespace nw {

class Engine;
class ScriptKeyboard;
class ScriptTargets;

struct ScriptSession {
    Engine& engine;
    ScriptTargets& targets;
    std::ostream& out;
    ScriptKeyboard& keyboard;
    // One frame in the current mode: the fixed step headless, real time otherwise.
    const std::function<void()>& runFrame;

    // Runs `count` frames, fewer once the game has quit.
    void RunFrames(long count) const;
};

}  // namespace nw
