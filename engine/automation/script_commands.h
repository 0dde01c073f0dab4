// The table of script commands, by group, in the order the help lists them. A command written in
// several forms (gamepad connect / disconnect) has a row for each, all with the same handler.
#pragma once

#include <span>
#include <string_view>

#include "engine/automation/script_command.h"

namespace nw {

std::span<const ScriptCommandGroup> ScriptCommandGroups();
// The first row of that name, or nullptr.
const ScriptCommand* FindScriptCommand(std::string_view name);

// The groups, each kept beside its handlers.
const ScriptCommandGroup& RunningTheGameCommands();
const ScriptCommandGroup& InputCommands();
const ScriptCommandGroup& ComponentAndFieldCommands();
const ScriptCommandGroup& InterfaceCommands();
const ScriptCommandGroup& PreferenceCommands();

}  // namespace nw
