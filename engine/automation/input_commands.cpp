// Input: axes, buttons, gamepads, touches and the mouse, as the devices would give them.
#include <string>

#include <SDL_keyboard.h>

#include "engine/app/engine.h"
#include "engine/automation/script_keyboard.h"
#include "engine/automation/script_commands.h"
#include "engine/automation/script_words.h"

namespace nw {

namespace {

// The name is a view into the text given to Parse, so that text has to stay alive until Run has
// used it. Button and Gamepad keep their names the same way.
struct Axis {
    std::string_view name;
    float value = 0;
    bool Parse(std::string_view rest, std::string& message) {
        std::string_view text;
        // Cutting off the last word leaves spaces inside the name alone: "Mouse X 0.5" gives the
        // name "Mouse X" and the text "0.5".
        std::tie(name, text) = SplitLastWord(rest);
        std::string why;
        // The comma operator stores the message first and then returns false; refusals in the
        // other Parse methods are built the same way.
        if (name.empty()) return message = "axis NAME VALUE", false;
        if (!ParseFloat(text, value, why)) return message = "axis NAME VALUE: " + why, false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        s.engine.GetInput().SetAxis(name, value);
        return ScriptStatus::Ok;
    }
};

// One body serves both press and release, with Down fixed at compile time, so Run needs no flag
// read from the line.
template <bool Down>
struct Button {
    std::string_view name;
    bool Parse(std::string_view rest, std::string& message) {
        name = rest;
        if (name.empty()) return message = Down ? "press needs a button name" : "release needs a button name", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        // One state is set and no frame is run here, so a pressed button stays down until
        // something else lets it go.
        s.engine.GetInput().SetButton(name, Down);
        return ScriptStatus::Ok;
    }
};

struct Gamepad {
    bool connect = false;
    std::string_view name;
    bool Parse(std::string_view rest, std::string& message) {
        auto [what, n] = SplitWord(rest);
        name = n;
        // Any word but "connect" gives false, so the test below must still tell "disconnect" from
        // a mistyped word.
        connect = what == "connect";
        if (name.empty() || (!connect && what != "disconnect"))
            return message = "gamepad connect|disconnect NAME", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        if (connect) s.engine.GetInput().ConnectGamepad(std::string(name));
        else s.engine.GetInput().DisconnectGamepad(name);
        return ScriptStatus::Ok;
    }
};

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;
    bool Parse(std::string_view rest, std::string& message) {
        auto [id, r1] = SplitWord(rest);
        auto [p, r2] = SplitWord(r1);
        auto [xText, yText] = SplitWord(r2);
        std::string why;
        // The chain stops at the first number that fails, so why holds the reason for that one
        // alone. For "0 down 800 300" the finger is 0, x is 800 and y is 300.
        bool ok = ParseInt(id, finger, why) && ParseFloat(xText, x, why) && ParseFloat(yText, y, why);
        // The phase is checked whatever the numbers gave. An unknown word clears why, so the
        // message is then the bare usage line even if a number was wrong too.
        if (p == "down") phase = TouchPhase::Began;
        else if (p == "move") phase = TouchPhase::Moved;
        else if (p == "up") phase = TouchPhase::Ended;
        else ok = false, why.clear();
        if (!ok) return message = "touch ID down|move|up X Y" + (why.empty() ? "" : ": " + why), false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        s.engine.GetInput().TouchEvent(finger, phase, {x, y});
        return ScriptStatus::Ok;
    }
};

struct Mouse {
    float x = 0, y = 0;
    bool Parse(std::string_view rest, std::string& message) {
        auto [xText, yText] = SplitWord(rest);
        std::string why;
        if (!ParseFloat(xText, x, why) || !ParseFloat(yText, y, why)) return message = "mouse X Y: " + why, false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        s.engine.GetInput().SetMouse({x, y});
        return ScriptStatus::Ok;
    }
};

// Unlike a press line, a key goes through the session's keyboard, which is handed the input state
// with it. Parse already turns the name into a scancode, so an unknown key is refused before Run.
struct Key {
    bool down = false;
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    bool Parse(std::string_view rest, std::string& message) {
        auto [what, name] = SplitWord(rest);
        down = what == "down";
        if ((!down && what != "up") || name.empty()) return message = "key down|up NAME", false;
        // SDL wants a null-terminated string, which a view does not promise, hence the copy. All
        // that follows the first word is the name, so "Left Shift" stays whole.
        key = SDL_GetScancodeFromName(std::string(name).c_str());
        if (key == SDL_SCANCODE_UNKNOWN) return message = "key: unknown key \"" + std::string(name) + "\"", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        s.keyboard.Key(s.engine.GetInput(), key, down);
        return ScriptStatus::Ok;
    }
};

// The two gamepad entries share one handler, since Gamepad::Parse reads both forms; only their
// help differs.
constexpr ScriptCommand kCommands[] = {
    {"axis", "axis NAME VALUE",
     "holds a named axis at VALUE until changed. The name may contain spaces; the value is the last word",
     "axis Mouse X 0.5", HandlerOf<Axis>()},
    {"press", "press NAME",
     "holds a button. In the next frame it is held and \"went down\"; in later frames only held", "press Jump",
     HandlerOf<Button<true>>()},
    {"release", "release NAME", "lets it go. In the next frame it \"went up\"", "release Jump",
     HandlerOf<Button<false>>()},
    {"gamepad", "gamepad connect NAME", "adds a gamepad of that name to the connected list", "gamepad connect Pad 1",
     HandlerOf<Gamepad>()},
    {"gamepad", "gamepad disconnect NAME", "removes one gamepad of that name", "gamepad disconnect Pad 1",
     HandlerOf<Gamepad>()},
    {"touch", "touch ID down|move|up X Y",
     "a touch of finger ID at screen pixel X, Y (origin bottom-left)", "touch 0 down 800 300", HandlerOf<Touch>()},
    {"key", "key down|up NAME",
     "presses or lets go of a key, by its SDL scancode name, on a keyboard of the script's own: it drives the "
     "named axes and buttons the live bindings give it (and a waiting rebind takes the press first)",
     "key down Left Shift", HandlerOf<Key>()},
    {"mouse", "mouse X Y", "the mouse position, screen pixels", "mouse 640 360", HandlerOf<Mouse>()},
};

}  // namespace

const ScriptCommandGroup& InputCommands() {
    static const ScriptCommandGroup group{
        "Input", "Input given between frames takes effect at the next frame's input step.", kCommands, ""};
    return group;
}

}  // namespace nw
