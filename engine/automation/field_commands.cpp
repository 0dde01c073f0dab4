// Components and fields: call, set, print, expect, until and face.
#include <ostream>
#include <string>

#include "engine/app/engine.h"
#include "engine/automation/expectation.h"
#include "engine/automation/script_commands.h"
#include "engine/automation/script_targets.h"
#include "engine/automation/script_words.h"
#include "engine/automation/target_name.h"

namespace nw {

namespace {

// Calls a component's method, with at most one argument. Parse splits and checks the text without
// touching the world; Run does the work. The target is a view into the script's text, which must
// still exist when Run is called.
struct Call {
    std::string_view target;
    bool hasArg = false;
    Value arg;
    bool Parse(std::string_view rest, std::string& message) {
        std::string_view argText;
        std::tie(target, argText) = SplitTarget(rest);
        hasArg = !argText.empty();
        if (hasArg && !ParseScriptValue(argText, arg, message)) return false;
        ComponentTargetName name;
        // The parsed name is thrown away: this is only a syntax check, so that a malformed target
        // is reported before the command runs.
        return ParseComponentTarget(target, name, message);
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        // A null pointer tells the target that no argument was written.
        return s.targets.Call(target, hasArg ? &arg : nullptr, message) ? ScriptStatus::Ok : ScriptStatus::Error;
    }
};

// Writes one value to a field. For "engine.mixer.Master Volume 0.5" the split at the last word
// gives the target "engine.mixer.Master Volume" and the value 0.5.
struct Set {
    std::string_view target;
    Value value;
    bool Parse(std::string_view rest, std::string& message) {
        std::string_view valueText;
        // A mixer parameter's name may hold spaces: the value is the last word.
        if (Trim(rest).starts_with("engine.mixer.")) std::tie(target, valueText) = SplitLastWord(rest);
        else std::tie(target, valueText) = SplitTarget(rest);
        // Tested before the value is parsed, so a missing value gets the usage line as its
        // message.
        if (valueText.empty()) return message = "set TARGET.field VALUE", false;
        if (!ParseScriptValue(valueText, value, message)) return false;
        return CheckTargetSyntax(target, message);
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        return s.targets.Write(target, value, message) ? ScriptStatus::Ok : ScriptStatus::Error;
    }
};

struct Print {
    std::string_view target;
    bool Parse(std::string_view rest, std::string& message) {
        // The whole rest of the line is the target, so names with spaces need no quoting.
        target = rest;
        return CheckTargetSyntax(target, message);
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        Value v;
        if (!s.targets.Read(target, v, message)) return ScriptStatus::Error;
        // Flushed line by line, so a program reading the output sees each value when it is
        // printed, not when the buffer fills.
        s.out << target << " = " << FormatValue(v) << "\n" << std::flush;
        return ScriptStatus::Ok;
    }
};

// Shared by expect and until, so a bad target fails in Parse and not after frames have been run.
bool ParseChecked(std::string_view text, Expectation& e, std::string& message) {
    return ParseExpectation(text, e, message) && CheckTargetSyntax(e.target, message);
}

struct Expect {
    Expectation expectation;
    bool Parse(std::string_view rest, std::string& message) { return ParseChecked(rest, expectation, message); }
    ScriptStatus Run(ScriptSession& s, std::string& message) { return Check(s.targets, expectation, message); }
};

// Runs frames until a check holds: an expectation, or two objects near each other across the
// ground. Failed, with the last actual value, once `limit` seconds of real time have passed.
struct Until {
    double limit = 60;
    Expectation expectation;
    std::string_view nearA, nearB;  // empty unless "A near B [METRES]"
    // The time limit comes off the end first, then " near " chooses the form. "Player near
    // Waypoints/Reach 2 2 within 60" gives a limit of 60, nearA "Player" and nearB
    // "Waypoints/Reach 2 2"; the trailing 2 stays in nearB until Run, because telling a distance
    // from a name needs the world.
    bool Parse(std::string_view rest, std::string& message) {
        std::string_view check = rest;
        if (auto w = rest.rfind(" within "); w != std::string_view::npos) {
            std::string why;
            // The 8 is the length of " within " with both its spaces; the 6 for " near " below is
            // counted the same way.
            if (!ParseDouble(rest.substr(w + 8), limit, why)) return message = "until ... within SECONDS: " + why, false;
            if (limit < 0) return message = "until ... within SECONDS: the seconds must be 0 or more", false;
            check = Trim(rest.substr(0, w));
        }
        if (auto n = check.find(" near "); n != std::string_view::npos) {
            nearA = Trim(check.substr(0, n));
            nearB = Trim(check.substr(n + 6));
            return true;
        }
        return ParseChecked(check, expectation, message);
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        World& world = s.engine.GetWorld();
        double distance = 1.5;
        if (!nearA.empty()) TakeDistance(world, distance);
        // The limit is measured on the real-time clock, so a changed timeScale does not stretch or
        // shorten the wait.
        const double until = s.engine.GetClock().realtime + limit;
        for (;;) {
            // The check comes before any frame is run: a condition that already holds costs no
            // frame, and a limit of 0 makes exactly one check.
            ScriptStatus status =
                nearA.empty() ? Check(s.targets, expectation, message) : Near(world, distance, message);
            // Only Failed keeps the loop going. Ok ends it, and so does Error, since a bad target
            // or a missing object is not waited for.
            if (status != ScriptStatus::Failed) return status;
            // Tested after the check, so the state left by the last frame still counts. The small
            // margin keeps rounding in the clock's sum from adding a frame, and a request to quit
            // ends the wait as a failure.
            if (s.engine.GetClock().realtime >= until - 1e-9 || s.engine.QuitRequested()) {
                message += " after " + FormatNumber(limit) + " s";
                return ScriptStatus::Failed;
            }
            s.runFrame();
        }
    }
    // A trailing number is the distance only when the whole text names no object
    // ("Waypoints/Leave 1" is a path).
    void TakeDistance(World& world, double& distance) {
        // For "Waypoints/Reach 2 2" with no object of that full name, the path becomes
        // "Waypoints/Reach 2" and the distance 2. A text of one word has no path before it and is
        // left alone.
        auto [path, last] = SplitLastWord(nearB);
        double d;
        if (!path.empty() && ParseDouble(last, d) && !world.Find(nearB)) {
            nearB = path;
            distance = d;
        }
    }
    // Looks both objects up again on each call, because frames run in between and may destroy
    // either one. An object that is missing at any check makes the command an Error.
    ScriptStatus Near(World& world, double distance, std::string& message) const {
        GameObject* a = world.Find(nearA);
        GameObject* b = world.Find(nearB);
        if (!a || !b) return message = "until ... near: no object at one of the paths", ScriptStatus::Error;
        Vec3 d = a->GetTransform().Position() - b->GetTransform().Position();
        // Height is ignored: objects offset by (3, 5, 4) are 5 m apart here.
        d.y = 0;
        message = "still " + FormatNumber(d.Length()) + " m apart";
        return d.Length() <= distance ? ScriptStatus::Ok : ScriptStatus::Failed;
    }
};

// Turns one object towards another. Parse splits at the first " at ", so the first path cannot
// contain that word between spaces, while the second can.
struct Face {
    std::string_view who, what;
    bool Parse(std::string_view rest, std::string& message) {
        auto at = rest.find(" at ");
        if (at == std::string_view::npos) return message = "face PATH at PATH", false;
        who = Trim(rest.substr(0, at));
        what = Trim(rest.substr(at + 4));
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        GameObject* a = s.engine.GetWorld().Find(who);
        GameObject* b = s.engine.GetWorld().Find(what);
        if (!a || !b) return message = "face: no object at one of the paths", ScriptStatus::Error;
        Vec3 d = b->GetTransform().Position() - a->GetTransform().Position();
        d.y = 0;
        // With one object straight above the other nothing is left once the height is removed, and
        // there is no direction to look in. The rotation then stays as it was and the command
        // still succeeds.
        if (d.SqrLength() > 1e-8f) a->GetTransform().SetRotation(Quat::LookRotation(d));
        return ScriptStatus::Ok;
    }
};

// Both until rows use the same handler, because Until::Parse tells the two forms apart itself. The
// texts here describe the syntax to script writers and must change along with the Parse methods.
constexpr ScriptCommand kCommands[] = {
    {"call", "call TARGET.Method [ARG]",
     "calls a component's registered method at once. A method that takes an argument needs one; one that takes "
     "none refuses an argument (`null` counts as none)",
     "call Menu:LoadingGame.Loading win", HandlerOf<Call>()},
    {"set", "set TARGET.field VALUE", "writes a field at once (see [Targets](#targets))",
     "set Return:LoadGameByTime.timeToScene 0.5", HandlerOf<Set>()},
    {"print", "print TARGET.field", "prints `TARGET.field = VALUE` on standard output",
     "print Audio:MasterVolume.smoothless", HandlerOf<Print>()},
    {"expect", "expect TARGET.field OP VALUE",
     "checks a field (see [expect](#expect)); the script stops with status 1 if it does not hold",
     "expect engine.scene == win", HandlerOf<Expect>()},
    {"until", "until TARGET.field OP VALUE [within S]",
     "runs frames until the check holds; when it has not held after S seconds of real time (default 60) the "
     "script stops with status 1 and the actual value",
     "until engine.scene == lose within 90", HandlerOf<Until>()},
    {"until", "until PATH near PATH [METRES] [within S]",
     "runs frames until the two objects are within METRES (default 1.5) of each other across the ground",
     "until Player near Waypoints/Reach 2 2 within 60", HandlerOf<Until>()},
    {"face", "face PATH at PATH",
     "turns the first object about the vertical so that it looks at the second: with `gamepad connect` and "
     "`axis Vertical 1` this walks a first-person player towards a place",
     "face Player at Notes/Note 1", HandlerOf<Face>()},
};

}  // namespace

// The group is built on the first call and lives until the program ends, so callers may keep the
// reference.
const ScriptCommandGroup& ComponentAndFieldCommands() {
    static const ScriptCommandGroup group{
        "Components and fields", "", kCommands,
        "`set` writes the field directly, past the component's own logic: `set Audio:AudioSource.volume 3`\n"
        "stores 3 (the game's own writes clamp to 0..1), and setting `clip` does not start playing. Scripts\n"
        "may set scene fields and run-time fields alike. References in a `set` or a `call` argument are\n"
        "written as in scene files, but paths start at the roots of the whole running world (see\n"
        "[Targets](#targets)): `set Menu:LoadingGame.fadeScreen Canvas/Fade`, `set ... null`."};
    return group;
}

}  // namespace nw
