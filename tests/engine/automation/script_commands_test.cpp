// The command table: every row can be shown and looked up, its example is a line its handler
// accepts, and the syntax check alone (no game) refuses what a run would refuse.
#include "engine/automation/script_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/automation/script_help.h"
#include "engine/automation/script_words.h"

namespace nw::test {
namespace {

TEST(ScriptCommands, EveryRowHasAUsageASummaryAndAnExampleItsHandlerParses) {
    for (const ScriptCommandGroup& g : ScriptCommandGroups()) {
        EXPECT_FALSE(g.title.empty());
        EXPECT_FALSE(g.commands.empty()) << g.title;
        for (const ScriptCommand& c : g.commands) {
            SCOPED_TRACE(std::string(c.usage));
            EXPECT_FALSE(c.summary.empty());
            EXPECT_EQ(SplitWord(c.usage).first, c.name) << "the usage starts with the command";
            auto [word, rest] = SplitWord(c.example);
            // The runner dispatches on the first row of a name: a second form must share its handler.
            const ScriptCommand* found = FindScriptCommand(word);
            ASSERT_NE(found, nullptr) << c.example;
            EXPECT_EQ(found->handler.parse, c.handler.parse);
            EXPECT_EQ(found->handler.run, c.handler.run);
            std::string message;
            EXPECT_TRUE(c.handler.parse(rest, message)) << c.example << ": " << message;
        }
    }
}

TEST(ScriptCommands, TheSyntaxCheckRefusesMalformedLinesWithTheRunsMessage) {
    struct Case {
        const char* line;
        const char* message;  // empty: the line parses
    } cases[] = {
        {"frames -1", "frames must be 0 or more"},
        {"seconds soon", "seconds needs a number"},
        {"step 2", "step needs a number of seconds in (0, 1]"},
        {"scene", "scene needs a name"},
        {"axis Mouse X", "axis NAME VALUE"},
        {"gamepad plug Pad", "gamepad connect|disconnect NAME"},
        {"touch 0 hover 1 2", "touch ID down|move|up X Y"},
        {"call Menu:LoadingGame", "no field or method after the component"},
        {"call engine.scene", "a target is PATH:Component.field or engine.field"},
        {"set Menu:LoadingGame.scene", "set TARGET.field VALUE"},
        {"print Menu:LoadingGame[x].scene", "bad component index in \"LoadingGame[x]\""},
        {"expect engine.scene ==", "expect TARGET.field OP VALUE"},
        {"expect == menu", "expect TARGET.field OP VALUE"},
        {"until engine.frame > 3 within ever", "until ... within SECONDS"},
        {"face Player", "face PATH at PATH"},
        {"prefs set int Level 2.5", "an int preference is a whole number"},
        {"prefs print int Level", "prefs set|print int|float KEY VALUE"},
        {"prefs expect int Level 3", "prefs expect int|float KEY DEFAULT OP VALUE"},
        {"select", "select PATH"},
        {"submit now", "submit takes nothing"},
        {"navigate sideways", "navigate up|down|left|right [N]"},
        {"navigate down 0", "navigate ... N: a whole number of 1 or more"},
        {"slide Menu/Volume loud", "slide PATH VALUE"},
        {"tap Menu/Play -1", "tap PATH [FINGER]: a finger is 0 or more"},
        {"label", "label PATH"},
        // Only the world can say whether these name anything.
        {"print Nobody:Lantern.range", ""},
        {"set engine.weather 3", ""},
        {"until Nobody near Nowhere 3", ""},
    };
    for (const Case& c : cases) {
        auto [word, rest] = SplitWord(c.line);
        const ScriptCommand* command = FindScriptCommand(word);
        ASSERT_NE(command, nullptr) << c.line;
        std::string message;
        EXPECT_EQ(command->handler.parse(rest, message), *c.message == '\0') << c.line;
        EXPECT_EQ(message, c.message) << c.line;
    }
}

TEST(ScriptCommands, TheHelpListsEveryFormUnderItsGroup) {
    const std::string help = ScriptCommandsMarkdown();
    size_t at = 0;
    for (const ScriptCommandGroup& g : ScriptCommandGroups()) {
        at = help.find("### " + std::string(g.title) + "\n", at);
        ASSERT_NE(at, std::string::npos) << g.title << " is missing or out of order";
        for (const ScriptCommand& c : g.commands) {
            std::string usage;
            for (char ch : c.usage) usage += ch == '|' ? std::string("\\|") : std::string(1, ch);
            at = help.find("| `" + usage + "` | `", at);
            ASSERT_NE(at, std::string::npos) << c.usage << " is missing or out of order";
        }
    }
}

}  // namespace
}  // namespace nw::test
