// Preferences: stored and printed the way the game reads them.
#include <cmath>
#include <ostream>
#include <string>

#include "engine/app/engine.h"
#include "engine/automation/script_commands.h"
#include "engine/automation/script_words.h"

namespace nw {

namespace {

// prefs set|print int|float KEY VALUE: VALUE is the value to store, or the default to print.
struct Prefs {
    bool set = false;
    bool isInt = false;
    std::string_view key;
    int intValue = 0;
    float floatValue = 0;
    bool Parse(std::string_view rest, std::string& message) {
        auto [what, r1] = SplitWord(rest);
        auto [kind, r2] = SplitWord(r1);
        auto [k, valueText] = SplitWord(r2);
        key = k;
        set = what == "set";
        isInt = kind == "int";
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
    ScriptStatus Run(ScriptSession& s, std::string&) {
        PrefStore& p = s.engine.GetPrefs();
        if (set && isInt) p.SetInt(key, intValue);
        else if (set) p.SetFloat(key, floatValue);
        else {
            Value v = isInt ? Value(p.GetInt(key, intValue)) : Value(p.GetFloat(key, floatValue));
            s.out << key << " = " << FormatValue(v) << "\n" << std::flush;
        }
        return ScriptStatus::Ok;
    }
};

constexpr ScriptCommand kCommands[] = {
    {"prefs", "prefs set int|float KEY VALUE", "stores a value; it is on disk before the next line runs",
     "prefs set int Assembly_NPC_Zovozevadu_Level 12", HandlerOf<Prefs>()},
    {"prefs", "prefs print int|float KEY DEFAULT", "prints `KEY = VALUE` on standard output",
     "prefs print int Assembly_NPC_Zovozevadu_Level 0", HandlerOf<Prefs>()},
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
