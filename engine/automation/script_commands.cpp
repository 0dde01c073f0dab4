/*
 * Joins the command groups into one table, in the order listed here, and finds a command by a
 * linear scan over it.
 */
#include "engine/automation/script_commands.h"

namespace nw {

std::span<const ScriptCommandGroup> ScriptCommandGroups() {
    // Built on the first call and kept, so the returned span stays valid.
    static const ScriptCommandGroup groups[] = {
        RunningTheGameCommands(),
        InputCommands(),
        ComponentAndFieldCommands(),
        InterfaceCommands(),
        PreferenceCommands(),
    };
    return groups;
}

const ScriptCommand* FindScriptCommand(std::string_view name) {
    for (const ScriptCommandGroup& g : ScriptCommandGroups()) {
        for (const ScriptCommand& c : g.commands) {
            if (c.name == name) return &c;
        }
    }
    return nullptr;
}

}  // namespace nw
