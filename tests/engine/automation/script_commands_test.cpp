// The command table: every row can be shown and looked up, its example is a line its handler
// accepts, and the syntax check alone (no game) refuses what a run would refuse.
#include "engine/automation/script_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/automation/script_help.h"
#include "engine/automation/script_words.h"

namespace nw::test {
namespace {

// Walks the whole table, so a new row is covered as soon as it is added. An example is treated
// like a script line: its first word looks up the command and the rest goes to the handler's
// parse. Nothing is run, which is why no engine is set up.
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
            // This must be an ASSERT, as `found` is dereferenced right after.
            ASSERT_NE(found, nullptr) << c.example;
            EXPECT_EQ(found->handler.parse, c.handler.parse);
            EXPECT_EQ(found->handler.run, c.handler.run);
            std::string message;
            EXPECT_TRUE(c.handler.parse(rest, message)) << c.example << ": " << message;
        }
    }
}

// Many rows lie just outside a number's range: 3000000000 is above the 32-bit limit of 2147483647,
// 1e39 is above the largest float (about 3.4e38), 1e400 is above the largest double (about
// 1.8e308), and 1e-300 is so small that a float would hold 0. Such values must be refused with the
// reason, not clamped or rounded.
TEST(ScriptCommands, TheSyntaxCheckRefusesMalformedLinesWithTheRunsMessage) {
    struct Case {
        // Names may contain spaces, so `axis` takes the last word as its value: in `axis Mouse X`
        // that word is "X", and the error is about a number rather than a missing argument.
        const char* line;
        // Columns in the JSON messages count from the start of the value, not of the script line:
        // `[1, 2` has five characters and its input ends at column 6, `[[[` has three and ends at
        // column 4.
        const char* message;  // empty: the line parses
    } cases[] = {
        {"frames -1", "frames must be 0 or more"},
        {"seconds soon", "seconds needs a number: \"soon\" is not a number"},
        {"seconds 1e400", "seconds needs a number: \"1e400\" is beyond the range of a double"},
        {"frames 99999999999999999999", "frames needs a whole number: \"99999999999999999999\" does not fit 64 bits"},
        {"seed 1.5", "seed needs a whole number: \"1.5\" is not a whole number"},
        {"step 2", "step needs a number of seconds in (0, 1]"},
        {"scene", "scene needs a name"},
        {"axis Mouse X", "axis NAME VALUE: \"X\" is not a number"},
        {"axis Mouse X 1e39", "axis NAME VALUE: \"1e39\" is beyond the range of a float"},
        {"mouse 1 1e-300", "mouse X Y: \"1e-300\" is too small for a float (it would read as 0)"},
        {"gamepad plug Pad", "gamepad connect|disconnect NAME"},
        {"touch 0 hover 1 2", "touch ID down|move|up X Y"},
        {"touch 99999999999 down 1 2", "touch ID down|move|up X Y: \"99999999999\" does not fit 32 bits"},
        {"call Menu:LoadingGame", "no field or method after the component"},
        {"call engine.scene", "a target is PATH:Component.field or engine.field"},
        {"set Menu:LoadingGame.scene", "set TARGET.field VALUE"},
        {"print Menu:LoadingGame[x].scene", "bad component index in \"LoadingGame[x]\": \"x\" is not a whole number"},
        {"print Menu:LoadingGame[9999999999].scene", "bad component index in \"LoadingGame[9999999999]\": \"9999999999\" does not fit 32 bits"},
        {"expect engine.scene ==", "expect TARGET.field OP VALUE"},
        {"expect == menu", "expect TARGET.field OP VALUE"},
        {"until engine.frame > 3 within ever", "until ... within SECONDS: \"ever\" is not a number"},
        {"face Player", "face PATH at PATH"},
        {"prefs set int Level 2.5", "an int preference is a whole number of 32 bits: \"2.5\" is not a whole number"},
        {"prefs set int Level 3000000000", "an int preference is a whole number of 32 bits: \"3000000000\" does not fit 32 bits"},
        {"prefs set float Volume 1e39", "a float preference is a number a float holds: \"1e39\" is beyond the range of a float"},
        {"set engine.timeScale 1e400", "not accepted at line 1, column 1: the number 1e400 is beyond the range of a double"},
        {"set engine.timeScale [1, 2", "not valid JSON at line 1, column 6: syntax error while parsing array - unexpected end of input; expected ']'"},
        {"expect engine.frame == [[[", "not valid JSON at line 1, column 4: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"prefs print int Level", "prefs set|print int|float KEY VALUE"},
        {"prefs expect int Level 3", "prefs expect int|float KEY DEFAULT OP VALUE"},
        {"prefs expect int a 09999999999999999999999999999999999999999999999999 == 1",
         "the default of an int preference is a whole number of 32 bits: \"0999999999999999999999999999999999999999...\" does not fit 32 bits"},
        {"prefs expect int Level 3000000000 == 1",
         "the default of an int preference is a whole number of 32 bits: \"3000000000\" does not fit 32 bits"},
        {"prefs expect int Level 2.5 == 2", "the default of an int preference is a whole number of 32 bits: \"2.5\" is not a whole number"},
        {"prefs expect float Volume 1e39 == 1", "the default of a float preference is a number a float holds: \"1e39\" is beyond the range of a float"},
        {"prefs expect float Volume 0.5 == 0.5", ""},
        {"select", "select PATH"},
        {"submit now", "submit takes nothing"},
        {"navigate sideways", "navigate up|down|left|right [N]"},
        {"navigate down 0", "navigate ... N: a whole number of 1 or more"},
        {"slide Menu/Volume loud", "slide PATH VALUE: \"loud\" is not a number"},
        {"slide Menu/Volume 1e39", "slide PATH VALUE: \"1e39\" is beyond the range of a float"},
        {"navigate down 99999999999999999999", "navigate ... N: \"99999999999999999999\" does not fit 64 bits"},
        {"tap Menu/Play -1", "tap PATH [FINGER]: a finger is 0 or more"},
        {"label", "label PATH"},
        // Only the world can say whether these name anything.
        {"print Nobody:Lantern.range", ""},
        {"set engine.weather 3", ""},
        {"until Nobody near Nowhere 3", ""},
    };
    for (const Case& c : cases) {
        // For `frames -1` this gives `frames`, which finds the command, and `-1`, which its parse
        // refuses.
        auto [word, rest] = SplitWord(c.line);
        const ScriptCommand* command = FindScriptCommand(word);
        ASSERT_NE(command, nullptr) << c.line;
        std::string message;
        // The right-hand side is true just for an empty expected message, so parse must succeed on
        // those rows and fail on the others.
        EXPECT_EQ(command->handler.parse(rest, message), *c.message == '\0') << c.line;
        // The whole text is compared, so the wording and the shortening of very long numbers are
        // fixed too. It also means that a successful parse must leave `message` empty.
        EXPECT_EQ(message, c.message) << c.line;
    }
}

TEST(ScriptCommands, TheHelpListsEveryFormUnderItsGroup) {
    const std::string help = ScriptCommandsMarkdown();
    // This position moves forward through the help across groups and rows alike, so a title or
    // usage that stands earlier than its place in the table is not found.
    size_t at = 0;
    for (const ScriptCommandGroup& g : ScriptCommandGroups()) {
        // The line break after the title makes the whole title match, not just the beginning of a
        // longer one.
        at = help.find("### " + std::string(g.title) + "\n", at);
        // Going on after a miss would be pointless: `at` would be npos, and every later search
        // would start past the end and fail as well.
        ASSERT_NE(at, std::string::npos) << g.title << " is missing or out of order";
        for (const ScriptCommand& c : g.commands) {
            std::string usage;
            // A bare | would end a cell in a Markdown table, so the help has to escape it: a usage
            // of `a|b` is looked for as `a\|b`.
            for (char ch : c.usage) usage += ch == '|' ? std::string("\\|") : std::string(1, ch);
            // The start of the next cell is part of the search, so the usage must fill its own
            // cell; a longer usage that merely begins with the same words does not match.
            at = help.find("| `" + usage + "` | `", at);
            ASSERT_NE(at, std::string::npos) << c.usage << " is missing or out of order";
        }
    }
}

}  // namespace
}  // namespace nw::test
