/*
 * Turns the command table into Markdown, with a section for each group: its intro, a table with a
 * row per command, and its notes. Usage, example and summary are escaped for their cells; the rest
 * goes in as written.
 */
#include "engine/automation/script_help.h"

#include "engine/automation/script_commands.h"

namespace nw {

namespace {

// A table cell: a '|' would end it.
std::string Cell(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '|') out += "\\|";
        else out += c;
    }
    return out;
}

}  // namespace

std::string ScriptCommandsMarkdown() {
    std::string out = "## Commands\n";
    for (const ScriptCommandGroup& g : ScriptCommandGroups()) {
        out += "\n### " + std::string(g.title) + "\n\n";
        if (!g.intro.empty()) out += std::string(g.intro) + "\n\n";
        out += "| command | example | what it does |\n|---|---|---|\n";
        for (const ScriptCommand& c : g.commands) {
            out += "| `" + Cell(c.usage) + "` | `" + Cell(c.example) + "` | " + Cell(c.summary) + " |\n";
        }
        // The blank line ends the table; without it the notes would become another row.
        if (!g.notes.empty()) out += "\n" + std::string(g.notes) + "\n";
    }
    return out;
}

}  // namespace nw
