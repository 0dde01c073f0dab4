// The interface: selecting, submitting, navigating, moving a slider, clicking and tapping a
// widget, reading a label. Presses go through the input state like a player's, so they take
// effect at the next frame's input step; the commands run the frames they need.
#include <string>

#include "engine/app/engine.h"
#include "engine/automation/script_commands.h"
#include "engine/automation/script_words.h"

namespace nw {

namespace {

// Gives null and fills message when the path names nothing, so callers can return Error at once.
// They use the pointer before any frame runs and do not keep it, as the game may change its
// objects during a frame.
GameObject* Widget(ScriptSession& s, std::string_view path, std::string& message) {
    GameObject* o = s.engine.GetWorld().Find(path);
    if (!o) message = "no object at path \"" + std::string(path) + "\"";
    return o;
}

// The widget's centre in screen pixels, from the last layout (laid out now if none ran yet).
bool CentreOf(ScriptSession& s, std::string_view path, Vec2& out, std::string& message) {
    // The steps go from cheap to costly: find the object, make sure there is a layout, then ask
    // for the rectangle. On failure message is set and out is left as it was.
    GameObject* o = Widget(s, path, message);
    if (!o) return false;
    UiSystem& ui = s.engine.Interface();
    // A layout that already exists is used as it stands. A widget moved since then is therefore
    // still taken at its old place until a frame lays it out again.
    if (!ui.Layout().Laid()) ui.LayOut(s.engine.Render().width, s.engine.Render().height);
    Rect r;
    // An inactive object is refused before its rectangle is asked for, and r is read only after
    // ScreenRectOf has said yes.
    if (!o->ActiveInHierarchy() || !ui.Layout().ScreenRectOf(*o, r)) {
        message = "\"" + std::string(path) + "\" is not on a canvas that is shown";
        return false;
    }
    out = r.Center();
    return true;
}

// Parse only makes sure that there is a path. The object is looked up in Run, so it may be one
// that earlier lines of the script brought into the world.
struct Select {
    std::string_view path;
    bool Parse(std::string_view rest, std::string& message) {
        path = rest;
        if (path.empty()) return message = "select PATH", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        GameObject* o = Widget(s, path, message);
        if (!o) return ScriptStatus::Error;
        // The selection changes directly, without going through the input state, so no frame has
        // to run for it.
        EventSystem::SetSelectedGameObject(o);
        return ScriptStatus::Ok;
    }
};

// A named button held for one frame and let go for one.
template <bool Submit>
struct Press {
    bool Parse(std::string_view rest, std::string& message) {
        if (!rest.empty()) return message = Submit ? "submit takes nothing" : "cancel takes nothing", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        InputState& in = s.engine.GetInput();
        // The button's name comes from the navigation settings of the input state, so a game with
        // other names for submit and cancel needs no change here.
        const std::string& name = Submit ? in.Navigation().submit : in.Navigation().cancel;
        // Both frames are needed. The first lets the game see the button go down, the second lets
        // it see the button come up; without the second, a submit on the next script line would
        // press the button again before any frame had seen it released. Two submits in a row thus
        // take four frames.
        in.SetButton(name, true);
        s.RunFrames(1);
        in.SetButton(name, false);
        s.RunFrames(1);
        return ScriptStatus::Ok;
    }
};

// Each step is an axis push followed by a return to zero. "down 3" gives the direction 0, -1 and a
// count of 3, which makes six frames.
struct Navigate {
    Vec2 direction;
    long count = 1;
    bool Parse(std::string_view rest, std::string& message) {
        auto [word, n] = SplitWord(rest);
        if (word == "up") direction = {0, 1};
        else if (word == "down") direction = {0, -1};
        else if (word == "left") direction = {-1, 0};
        else if (word == "right") direction = {1, 0};
        else return message = "navigate up|down|left|right [N]", false;
        std::string why;
        // With no N the default of 1 stays. Zero and negative counts are refused below, so a
        // parsed command asks for at least one step.
        if (!n.empty() && !ParseLong(n, count, why)) return message = "navigate ... N: " + why, false;
        if (count < 1) return message = "navigate ... N: a whole number of 1 or more", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        InputState& in = s.engine.GetInput();
        const NavigationNames& nav = in.Navigation();
        // Like frames, it stops once the game has quit: a count past any run must still end.
        for (long i = 0; i < count && !s.engine.QuitRequested(); ++i) {
            // Both axes are set, the unused one to 0, so a value held by an earlier axis line
            // cannot turn a step sideways.
            in.SetAxis(nav.horizontal, direction.x);
            in.SetAxis(nav.vertical, direction.y);
            s.RunFrames(1);
            // The frame at zero separates one step from the next; without it, several steps would
            // look like one long hold. Both axes stay at 0 afterwards, so an earlier axis line no
            // longer holds them.
            in.SetAxis(nav.horizontal, 0);
            in.SetAxis(nav.vertical, 0);
            s.RunFrames(1);
        }
        return ScriptStatus::Ok;
    }
};

struct Slide {
    std::string_view path;
    float value = 0;
    bool Parse(std::string_view rest, std::string& message) {
        std::string_view text;
        // Only the last word is the value, so the path may contain spaces: "Canvas/Settings/Volume
        // 0.8" splits into "Canvas/Settings/Volume" and "0.8".
        std::tie(path, text) = SplitLastWord(rest);
        std::string why;
        if (path.empty()) return message = "slide PATH VALUE", false;
        if (!ParseFloat(text, value, why)) return message = "slide PATH VALUE: " + why, false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        GameObject* o = Widget(s, path, message);
        if (!o) return ScriptStatus::Error;
        Slider* slider = o->GetComponent<Slider>();
        if (!slider) return message = "\"" + std::string(path) + "\" has no Slider", ScriptStatus::Error;
        // The value goes straight to the component, with no pointer or axis input, so the widget
        // need not be on screen and no frame is run.
        slider->SetValue(value);
        return ScriptStatus::Ok;
    }
};

// The mouse's left button, or a finger, pressed at a widget's centre for a frame and let go.
template <bool Touch>
struct PressAt {
    std::string_view path, shorter;  // `shorter`: the path without a last word that may be the finger
    int finger = 0;
    bool Parse(std::string_view rest, std::string& message) {
        path = rest;
        if constexpr (Touch) {
            // Parse cannot see the world, so it keeps both readings. "Menu/Item 3" gives the path
            // "Menu/Item 3", the shorter path "Menu/Item" and the finger 3; Run then picks one. If
            // the last word is no whole number, shorter stays empty and the whole text is the
            // path.
            auto [before, last] = SplitLastWord(rest);
            std::string why;
            if (!before.empty() && ParseInt(last, finger, why)) {
                if (finger < 0) return message = "tap PATH [FINGER]: a finger is 0 or more", false;
                shorter = before;
            }
        }
        if (path.empty()) return message = Touch ? "tap PATH [FINGER]" : "click PATH", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        // A last number is the finger only when the whole text names no object ("Menu/Item 3").
        if (!shorter.empty() && !s.engine.GetWorld().Find(path)) {
            // Nothing has the whole text as its path, so the last word was the finger, and the
            // number read in Parse is kept.
            path = shorter;
        } else {
            // The number belongs to the object's name or was never given, so the finger goes back
            // to the default. A click always comes this way, as its Parse never fills shorter.
            finger = 0;
        }
        Vec2 at;
        // The point is worked out before any input is sent, so a command that fails here leaves
        // the input state alone. Both halves of the press use this same point, even if the widget
        // moves during the first frame.
        if (!CentreOf(s, path, at, message)) return ScriptStatus::Error;
        InputState& in = s.engine.GetInput();
        if constexpr (Touch) {
            in.TouchEvent(finger, TouchPhase::Began, at);
            s.RunFrames(1);
            in.TouchEvent(finger, TouchPhase::Ended, at);
            s.RunFrames(1);
        } else {
            // The pointer has to be over the widget by the frame that sees the button go down, so
            // it is moved first. It stays there after the click.
            in.SetMouse(at);
            in.SetMouseButton(0, true);
            s.RunFrames(1);
            in.SetMouseButton(0, false);
            s.RunFrames(1);
        }
        return ScriptStatus::Ok;
    }
};

struct Label {
    std::string_view path;
    bool Parse(std::string_view rest, std::string& message) {
        path = rest;
        if (path.empty()) return message = "label PATH", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        GameObject* o = Widget(s, path, message);
        if (!o) return ScriptStatus::Error;
        const Text* t = o->GetComponent<Text>();
        if (!t) return message = "\"" + std::string(path) + "\" has no Text", ScriptStatus::Error;
        // The count decides between "line" and "lines": 1 prints "(1 line)", while 0 and 3 print
        // "(0 lines)" and "(3 lines)".
        const int n = t->LineCount();
        s.out << path << " = " << FormatValue(Value(t->text)) << " (" << n << (n == 1 ? " line)" : " lines)") << "\n"
              << std::flush;
        return ScriptStatus::Ok;
    }
};

// Submit and cancel share one template, as do click and tap; the bool given to HandlerOf must
// match the word in the same entry, since the handler cannot check it.
constexpr ScriptCommand kCommands[] = {
    {"select", "select PATH", "makes the object at PATH the current selection; its select event (and the old one's deselect) runs at once",
     "select Canvas/Menu/Play", HandlerOf<Select>()},
    {"submit", "submit", "presses the navigation's submit button (Enter, A) for a frame and lets it go for one: the selected button clicks",
     "submit", HandlerOf<Press<true>>()},
    {"cancel", "cancel", "the same with the cancel button (Escape, B)", "cancel", HandlerOf<Press<false>>()},
    {"navigate", "navigate up|down|left|right [N]",
     "moves the selection N times (default 1), each a frame with the navigation axis held and one let go; a selected slider moves "
     "by its step left and right",
     "navigate down 3", HandlerOf<Navigate>()},
    {"slide", "slide PATH VALUE", "sets the slider at PATH to VALUE, held to its range, and calls what its value change is wired to",
     "slide Canvas/Settings/Volume 0.8", HandlerOf<Slide>()},
    {"click", "click PATH", "the mouse's left button pressed at the widget's centre for a frame and let go for one",
     "click Canvas/Menu/Play", HandlerOf<PressAt<false>>()},
    {"tap", "tap PATH [FINGER]",
     "a finger (default 0) down at the widget's centre for a frame and up for one. A last number is the finger unless the whole "
     "text is a path",
     "tap Canvas/Menu/Play 1",
     HandlerOf<PressAt<true>>()},
    {"label", "label PATH", "prints `PATH = \"TEXT\" (N lines)`: the label's text and its line count at the last layout",
     "label Canvas/Title", HandlerOf<Label>()},
};

}  // namespace

const ScriptCommandGroup& InterfaceCommands() {
    static const ScriptCommandGroup group{
        "Interface",
        "Widgets are named by their object's path. A widget's centre is where the last layout put it (laid out first when no frame "
        "has run).",
        kCommands,
        "`print PATH:Text.lines` and `print PATH:Text.lineCount` read a label's lines; "
        "`print PATH:ScrollRect.normalizedPosition` where a list stands."};
    return group;
}

}  // namespace nw
