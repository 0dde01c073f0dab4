// One script command as the runner and its help see it: the name it is looked up by, how it is
// written, what it does, an example, and the handler that checks and runs it.
//
// A handler is a small class per command (or per small family) with
//   bool Parse(std::string_view rest, std::string& message);       // the line's syntax alone
//   ScriptStatus Run(ScriptSession& session, std::string& message); // after a Parse that held
// so that a line's syntax can be checked without a game to run it on (the help's examples are).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/automation/script_session.h"

namespace nw {

struct ScriptHandler {
    bool (*parse)(std::string_view rest, std::string& message) = nullptr;
    ScriptStatus (*run)(ScriptSession& session, std::string_view rest, std::string& message) = nullptr;
};

template <class Command>
constexpr ScriptHandler HandlerOf() {
    return {
        [](std::string_view rest, std::string& message) { return Command{}.Parse(rest, message); },
        [](ScriptSession& session, std::string_view rest, std::string& message) {
            Command command{};
            if (!command.Parse(rest, message)) return ScriptStatus::Error;
            return command.Run(session, message);
        },
    };
}

struct ScriptCommand {
    std::string_view name;     // the line's first word
    std::string_view usage;    // "frames N"
    std::string_view summary;  // one or two sentences, Markdown
    std::string_view example;  // a whole line
    ScriptHandler handler;
};

// Commands the help shows under one heading, with Markdown before and after their table.
struct ScriptCommandGroup {
    std::string_view title;
    std::string_view intro;
    std::span<const ScriptCommand> commands;
    std::string_view notes;
};

}  // namespace nw
