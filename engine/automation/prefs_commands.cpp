// Preferences: stored and printed the way the game reads them.
#include <cmath>
#include <ostream>
#include <string>

#include "engine/app/engine.h"
#include "engine/automation/expectation.h"
#include "engine/automation/script_commands.h"
#include "engine/automation/script_words.h"

namespace nw {

namespace {

// prefs expect int|float KEY DEFAULT OP VALUE: checks the stored value as the game reads it.
struct PrefsExpect {
    // This flag decides which of the two fallbacks is read and used; the other one keeps its 0.
    bool isInt = false;
    std::string_view key;
    int intFallback = 0;
    float floatFallback = 0;
    std::string_view op;
    Value expected;
    bool Parse(std::string_view rest, std::string& message) {
        // Words are peeled off from the left. "expect int Assembly_Quality_Texture 3 == 1" gives
        // the kind "int", the key, the default "3", the operator "==" and the value text "1".
        auto [what, r1] = SplitWord(rest);
        auto [kind, r2] = SplitWord(r1);
        auto [k, r3] = SplitWord(r2);
        auto [d, r4] = SplitWord(r3);
        auto [o, valueText] = SplitWord(r4);
        key = k;
        op = o;
        isInt = kind == "int";
        // The operator only has to be present here. Whether it is a known one is left to Compare,
        // so a mistyped operator passes Parse and is judged when the line runs.
        if (what != "expect" || (!isInt && kind != "float") || key.empty() || d.empty() || op.empty())
            return message = "prefs expect int|float KEY DEFAULT OP VALUE", false;
        // The default is read as the store reads it: 1e124 fits no int, and 2.5 is no int either.
        std::string why;
        if (isInt ? !ParseInt(d, intFallback, why) : !ParseFloat(d, floatFallback, why)) {
            return message = std::string(isInt ? "the default of an int preference is a whole number of 32 bits: "
                                               : "the default of a float preference is a number a float holds: ") + why,
                   false;
        }
        std::string error;
        if (!ParseValue(valueText, expected, error)) return message = error, false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        PrefStore& p = s.engine.GetPrefs();
        // The fallback goes into the read itself. In the table's example a key never stored is
        // read as 3, and the check against 1 then fails.
        const Value actual = isInt ? Value(p.GetInt(key, intFallback)) : Value(p.GetFloat(key, floatFallback));
        const ScriptStatus status = Compare(actual, op, expected, message);
        // Only a check that failed gets the key put in front; with another status Compare's
        // message is passed on as it is.
        if (status == ScriptStatus::Failed) message = std::string(key) + ": " + message;
        return status;
    }
};

// prefs set|print int|float KEY VALUE: VALUE is the value to store, or the default to print;
// prefs expect goes to PrefsExpect (all three lines start with the same word).
struct Prefs {
    // Takes over the whole line when expect is set; the fields below are then neither filled nor
    // used.
    PrefsExpect check;
    bool expect = false;
    bool set = false;
    bool isInt = false;
    std::string_view key;
    int intValue = 0;
    float floatValue = 0;
    bool Parse(std::string_view rest, std::string& message) {
        auto [what, r1] = SplitWord(rest);
        // The whole rest is handed on, not r1, because PrefsExpect::Parse reads the word "expect"
        // itself. The flag is set first, and the comma then returns that Parse's own result.
        if (what == "expect") return expect = true, check.Parse(rest, message);
        auto [kind, r2] = SplitWord(r1);
        // What follows the key is one text, read below as the kind demands: "set int KEY 12" puts
        // 12 into intValue, and "set float KEY 0.5" puts 0.5 into floatValue.
        auto [k, valueText] = SplitWord(r2);
        key = k;
        set = what == "set";
        isInt = kind == "int";
        // A false set may mean print or a mistake, and a false isInt may mean float or a mistake,
        // so both words are compared again here. Run can then rely on the two flags alone.
        if ((!set && what != "print") || (!isInt && kind != "float") || key.empty() || valueText.empty())
            return message = "prefs set|print int|float KEY VALUE", false;
        std::string why;
        if (isInt ? !ParseInt(valueText, intValue, why) : !ParseFloat(valueText, floatValue, why)) {
            return message = std::string(isInt ? "an int preference is a whole number of 32 bits: "
                                               : "a float preference is a number a float holds: ") + why,
                   false;
        }
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        if (expect) return check.Run(s, message);
        PrefStore& p = s.engine.GetPrefs();
        if (set && isInt) p.SetInt(key, intValue);
        else if (set) p.SetFloat(key, floatValue);
        else {
            // Printing uses the parsed number as the fallback and stores nothing, so a print line
            // does not create the key.
            Value v = isInt ? Value(p.GetInt(key, intValue)) : Value(p.GetFloat(key, floatValue));
            s.out << key << " = " << FormatValue(v) << "\n" << std::flush;
        }
        return ScriptStatus::Ok;
    }
};

// All three forms go to one handler, as they begin with the same word and Prefs::Parse tells them
// apart.
constexpr ScriptCommand kCommands[] = {
    {"prefs", "prefs set int|float KEY VALUE", "stores a value; it is on disk before the next line runs",
     "prefs set int Assembly_NPC_Zovozevadu_Level 12", HandlerOf<Prefs>()},
    {"prefs", "prefs print int|float KEY DEFAULT", "prints `KEY = VALUE` on standard output",
     "prefs print int Assembly_NPC_Zovozevadu_Level 0", HandlerOf<Prefs>()},
    {"prefs", "prefs expect int|float KEY DEFAULT OP VALUE",
     "checks the stored value (DEFAULT when never stored) the way `expect` checks a field",
     "prefs expect int Assembly_Quality_Texture 3 == 1", HandlerOf<Prefs>()},
};

}  // namespace

const ScriptCommandGroup& PreferenceCommands() {
    static const ScriptCommandGroup group{
        "Preferences", "", kCommands,
        "An `int` is a whole number from -2147483648 to 2147483647. A key never stored, or stored with the\n"
        "other type, reads as DEFAULT. Keys have no spaces."};
    return group;
}

}  // namespace nw
