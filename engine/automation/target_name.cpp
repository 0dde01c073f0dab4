/*
 * Splits a target at its first colon and at the first dot after it, leaving views into the
 * caller's text, so a path may hold dots but no colon.
 */
#include "engine/automation/target_name.h"

#include "engine/automation/script_words.h"

namespace nw {

bool ParseComponentTarget(std::string_view text, ComponentTargetName& out, std::string& error) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        error = "a target is PATH:Component.field or engine.field";
        return false;
    }
    out.path = text.substr(0, colon);
    std::string_view rest = text.substr(colon + 1);
    size_t dot = rest.find('.');
    if (dot == std::string_view::npos) {
        error = "no field or method after the component";
        return false;
    }
    out.type = rest.substr(0, dot);
    out.member = rest.substr(dot + 1);
    out.index = 0;
    // For "Light[1]" the bracket is at 5 and the size is 8, so one character, "1", is parsed. A
    // negative index parses, leaves `why` empty and gets the short message.
    if (auto bracket = out.type.find('['); bracket != std::string_view::npos && out.type.ends_with("]")) {
        int n = 0;
        std::string why;
        if (!ParseInt(out.type.substr(bracket + 1, out.type.size() - bracket - 2), n, why) || n < 0) {
            error = "bad component index in \"" + std::string(out.type) + "\"" + (why.empty() ? "" : ": " + why);
            return false;
        }
        out.index = n;
        out.type = out.type.substr(0, bracket);
    }
    return true;
}

// The engine test comes first, so `error` is written only for a bad component target.
bool CheckTargetSyntax(std::string_view text, std::string& error) {
    ComponentTargetName name;
    return IsEngineTarget(text) || ParseComponentTarget(text, name, error);
}

}  // namespace nw
