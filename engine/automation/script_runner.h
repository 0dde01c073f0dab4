// Drives a run from a line-based script: one command a line, '#' starts a comment. The commands
// are the table in script_commands.h; `nightwood --script-help` prints it (docs/scripts.md holds
// that output with the language around it). Targets are PATH:Component.member (Type[N] for the
// N-th of a type), PATH:Transform.member, PATH:GameObject.member or engine.field.
//
// Exit status: 0 when the script ran to its end with every expect met, 1 at the first failed
// expect, 2 at a script error (the line is named).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/automation/script_keyboard.h"
#include "engine/automation/script_status.h"
#include "engine/automation/script_targets.h"
#include "platform/value.h"

namespace nw {

class Engine;

class ScriptRunner {
public:
    // `runFrame` runs one frame in the current mode (the fixed step headless, real time
    // otherwise).
    ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err,
                 std::function<void()> runFrame);

    int RunFile(const std::string& path);
    int RunText(std::string_view text, std::string_view name);

    // Reads and writes one target.field (also used by tests).
    bool Read(std::string_view target, Value& out, std::string& error) { return targets_.Read(target, out, error); }
    bool Write(std::string_view target, const Value& value, std::string& error) {
        return targets_.Write(target, value, error);
    }

private:
    ScriptStatus RunLine(std::string_view line, std::string& message);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    std::function<void()> runFrame_;
    ScriptTargets targets_;
    ScriptKeyboard keyboard_;
};

}  // namespace nw
