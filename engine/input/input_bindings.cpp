/*
 * Turns JSON into InputBindings: Parser walks the document, resolves names to SDL codes and adds a
 * line for whatever it cannot accept. ParseDocument hands the result over only if no line was
 * added, so a half-read table does not reach the caller. The text and file readers differ just in
 * how they obtain the Value, and the built-in table takes the text route. AddMissingBindings is a
 * separate, later step that fills gaps by name.
 */
#include "engine/input/input_bindings.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>

#include <algorithm>
#include <string_view>

#include "engine/core/json_value.h"
#include "engine/core/strings.h"

namespace nw {

namespace {

// The same table as game/input/bindings.json (a test keeps the two equal), so a player whose
// file is lost or broken still plays with the usual controls.
constexpr const char* kDefaultBindings = R"({
  "stickDeadZone": 0.2,
  "triggerPress": 0.5,
  "mousePixelScale": 0.1,
  "axes": {
    "Horizontal": { "positive": ["D", "Right"], "negative": ["A", "Left"], "positivePad": ["dpright"], "negativePad": ["dpleft"], "sticks": ["leftx"] },
    "Vertical": { "positive": ["W", "Up"], "negative": ["S", "Down"], "positivePad": ["dpup"], "negativePad": ["dpdown"], "sticks": ["-lefty"] },
    "Mouse X": { "mouse": ["x"], "sticks": ["rightx"] },
    "Mouse Y": { "mouse": ["-y"], "sticks": ["-righty"] }
  },
  "buttons": {
    "Run": { "keys": ["Left Shift"], "pad": ["leftshoulder"] },
    "Action": { "keys": ["E"], "pad": ["a"] },
    "FlashLight": { "keys": ["F"], "pad": ["y"] },
    "ZoomPlus": { "wheel": "up", "pad": ["righttrigger"] },
    "ZoomLess": { "wheel": "down", "pad": ["lefttrigger"] },
    "Submit": { "keys": ["Return", "Keypad Enter"], "pad": ["a"] },
    "Cancel": { "keys": ["Escape"], "pad": ["b"] },
    "Pause": { "keys": ["Escape"], "pad": ["start"] }
  },
  "navigation": { "horizontal": "Horizontal", "vertical": "Vertical", "submit": "Submit", "cancel": "Cancel" }
})";

// Reads one document into an InputBindings. A problem is noted and reading goes on with the next
// entry, so one run reports every mistake it can reach. The output may then be partly filled, and
// it is up to ParseDocument to throw it away.
class Parser {
public:
    // The list is held by reference, so it must outlive the parser; lines already in it are kept.
    explicit Parser(std::vector<std::string>& problems) : problems_(problems) {}

    void Document(const Value& doc, InputBindings& out) {
        if (!doc.IsObject()) return Problem("", "the file must hold one JSON object");
        // Entries that are absent leave the fields of `out` as they were, so a file without
        // "triggerPress" keeps the 0.5 that InputBindings starts with.
        for (const auto& [key, v] : doc.AsObject()) {
            // Skipped at this level alone; inside an axis or a button, "comment" is reported as an
            // unknown entry.
            if (key == "comment") continue;
            if (key == "stickDeadZone") Fraction(key, v, out.stickDeadZone);
            else if (key == "triggerPress") Fraction(key, v, out.triggerPress);
            else if (key == "mousePixelScale") Number(key, v, out.mousePixelScale);
            else if (key == "axes") Entries(key, v, [&](const std::string& where, const std::string& name, const Value& e) {
                out.axes.push_back(Axis(where, name, e));
            });
            else if (key == "buttons") Entries(key, v, [&](const std::string& where, const std::string& name, const Value& e) {
                out.buttons.push_back(Button(where, name, e));
            });
            else if (key == "navigation") Navigation(key, v, out.navigation);
            else Problem(key, "unknown entry");
        }
    }

private:
    // `where` is the path to the entry and goes in front of the message; it is empty for the
    // document as a whole. The path grows on the way down: "axes", then "axes.Horizontal", then
    // "axes.Horizontal.positive", then "axes.Horizontal.positive[1]".
    void Problem(const std::string& where, const std::string& what) {
        problems_.push_back(where.empty() ? what : where + ": " + what);
    }

    void Number(const std::string& where, const Value& v, float& out) {
        if (!v.IsNumber()) return Problem(where, std::string("must be a number, not a ") + v.KindName());
        out = static_cast<float>(v.AsNumber());
    }
    // Number has already reported a value of the wrong kind, so the range is tested for numbers
    // only and one mistake gives one line. The test runs on the float, after the cast: 0.999999999
    // rounds to 1 and is refused as well.
    void Fraction(const std::string& where, const Value& v, float& out) {
        Number(where, v, out);
        // 1 would leave a stick nothing to report and divide by zero in the rescale.
        if (v.IsNumber() && (out < 0 || out >= 1)) Problem(where, "must lie in 0..1 (1 excluded)");
    }

    // Calls `each(path, name, entry)` for the members that are objects. A member of another kind
    // is reported and passed over, so the callbacks may use AsObject without checking.
    template <class Each>
    void Entries(const std::string& where, const Value& v, Each each) {
        if (!v.IsObject()) return Problem(where, "must be an object of named entries");
        for (const auto& [name, e] : v.AsObject()) {
            std::string at = where + "." + name;
            if (!e.IsObject()) Problem(at, "must be an object");
            else each(at, name, e);
        }
    }

    // Calls `one(where, text)` for each string of a list.
    template <class One>
    void Names(const std::string& where, const Value& v, One one) {
        if (!v.IsArray()) return Problem(where, "must be a list of names");
        const auto& list = v.AsArray();
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = where + "[" + std::to_string(i) + "]";
            if (!list[i].IsString()) Problem(at, "must be a name");
            else one(at, list[i].AsString());
        }
    }

    void Keys(const std::string& where, const Value& v, std::vector<SDL_Scancode>& out) {
        Names(where, v, [&](const std::string& at, const std::string& name) {
            // SDL answers an unknown name with SDL_SCANCODE_UNKNOWN, which is never stored, so the
            // key lists hold real scancodes.
            SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
            if (sc == SDL_SCANCODE_UNKNOWN) Problem(at, "unknown key " + Quote(name));
            else out.push_back(sc);
        });
    }
    void PadButtons(const std::string& where, const Value& v, std::vector<SDL_GameControllerButton>& out) {
        Names(where, v, [&](const std::string& at, const std::string& name) {
            auto b = SDL_GameControllerGetButtonFromString(name.c_str());
            if (b == SDL_CONTROLLER_BUTTON_INVALID) Problem(at, "unknown gamepad button " + Quote(name));
            else out.push_back(b);
        });
    }
    // "-name": the same control turned round.
    static float SplitSign(std::string_view& name) {
        // The view is shortened in place: "-lefty" becomes "lefty" with sign -1, and "lefty" stays
        // as it is with sign 1. The view points into the caller's string, which must stay alive
        // while it is used.
        if (!name.empty() && name.front() == '-') {
            name.remove_prefix(1);
            return -1;
        }
        return 1;
    }

    AxisBinding Axis(const std::string& where, const std::string& name, const Value& e) {
        AxisBinding a;
        a.name = name;
        // Keys are taken in whatever order the document gives them, and those left out leave empty
        // lists, so an axis may have keys without sticks or the reverse.
        for (const auto& [key, v] : e.AsObject()) {
            std::string at = where + "." + key;
            if (key == "positive") Keys(at, v, a.positiveKeys);
            else if (key == "negative") Keys(at, v, a.negativeKeys);
            else if (key == "positivePad") PadButtons(at, v, a.positivePad);
            else if (key == "negativePad") PadButtons(at, v, a.negativePad);
            else if (key == "sticks") Names(at, v, [&](const std::string& item, const std::string& text) {
                std::string_view n = text;
                StickSource s;
                s.sign = SplitSign(n);
                // SDL wants a terminated string, which a view does not promise, hence the copy.
                // The problem line quotes `text` rather than `n`, so the player sees the entry as
                // written, sign included.
                s.axis = SDL_GameControllerGetAxisFromString(std::string(n).c_str());
                if (s.axis == SDL_CONTROLLER_AXIS_INVALID) Problem(item, "unknown gamepad axis " + Quote(text));
                else a.sticks.push_back(s);
            });
            else if (key == "mouse") Names(at, v, [&](const std::string& item, const std::string& text) {
                std::string_view n = text;
                MouseSource m;
                m.sign = SplitSign(n);
                // The return leaves the lambda, not Axis, so the remaining items of the list are
                // still read.
                if (n != "x" && n != "y") return Problem(item, "the mouse moves along \"x\" or \"y\", not " + Quote(text));
                m.vertical = n == "y";
                a.mouse.push_back(m);
            });
            else Problem(at, "unknown entry");
        }
        return a;
    }

    // The named axes and buttons that move the interface's selection, submit and cancel.
    void Navigation(const std::string& where, const Value& v, NavigationNames& out) {
        if (!v.IsObject()) return Problem(where, "must be an object");
        for (const auto& [key, name] : v.AsObject()) {
            std::string at = where + "." + key;
            // Picks the field to fill, or null for a key that is not one of the four. Fields not
            // mentioned keep the defaults of NavigationNames.
            std::string* slot = key == "horizontal" ? &out.horizontal
                              : key == "vertical"   ? &out.vertical
                              : key == "submit"     ? &out.submit
                              : key == "cancel"     ? &out.cancel
                                                    : nullptr;
            if (!slot) Problem(at, "unknown entry (horizontal, vertical, submit, cancel)");
            else if (!name.IsString() || name.AsString().empty()) Problem(at, "must name an axis or a button");
            else *slot = name.AsString();
        }
    }

    ButtonBinding Button(const std::string& where, const std::string& name, const Value& e) {
        ButtonBinding b;
        b.name = name;
        for (const auto& [key, v] : e.AsObject()) {
            std::string at = where + "." + key;
            if (key == "keys") Keys(at, v, b.keys);
            else if (key == "mouse") Names(at, v, [&](const std::string& item, const std::string& text) {
                if (text == "left") b.mouseButtons.push_back(SDL_BUTTON_LEFT);
                else if (text == "middle") b.mouseButtons.push_back(SDL_BUTTON_MIDDLE);
                else if (text == "right") b.mouseButtons.push_back(SDL_BUTTON_RIGHT);
                else Problem(item, "unknown mouse button " + Quote(text) + " (left, middle, right)");
            });
            else if (key == "pad") Names(at, v, [&](const std::string& item, const std::string& text) {
                // A trigger is an axis to SDL; as a button it is pressed beyond triggerPress.
                auto axis = SDL_GameControllerGetAxisFromString(text.c_str());
                // Triggers are tried first because the button lookup does not know them. Another
                // axis, such as "leftx", falls through to that lookup, is not found there either,
                // and is reported as an unknown button.
                if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                    b.padTriggers.push_back(axis);
                    return;
                }
                auto button = SDL_GameControllerGetButtonFromString(text.c_str());
                if (button == SDL_CONTROLLER_BUTTON_INVALID) Problem(item, "unknown gamepad button " + Quote(text));
                else b.padButtons.push_back(button);
            });
            else if (key == "wheel") {
                // A button has one wheel direction, so this is a single word and not a list like
                // the other sources. A wrong word leaves b.wheel at 0.
                if (v.IsString() && v.AsString() == "up") b.wheel = 1;
                else if (v.IsString() && v.AsString() == "down") b.wheel = -1;
                else Problem(at, "must be \"up\" or \"down\"");
            } else Problem(at, "unknown entry");
        }
        return b;
    }

    std::vector<std::string>& problems_;
};

bool ParseDocument(const Value& doc, InputBindings& out, std::vector<std::string>& problems) {
    // The caller's list may already hold lines, so success means that the count did not grow, not
    // that the list is empty.
    const size_t before = problems.size();
    // Parsing into a fresh object keeps the promise that `out` is left alone on failure; it is
    // replaced whole by the move below.
    InputBindings parsed;
    Parser(problems).Document(doc, parsed);
    if (problems.size() != before) return false;
    out = std::move(parsed);
    return true;
}

}  // namespace

// The table is parsed anew on each call, so the caller owns the result and may change it freely.
InputBindings DefaultBindings() {
    InputBindings b;
    std::vector<std::string> problems;
    ParseBindingsText(kDefaultBindings, b, problems);
    return b;
}

bool ParseBindingsText(const std::string& text, InputBindings& out, std::vector<std::string>& problems) {
    Value doc;
    std::string error;
    // Text that is not valid JSON gives one line and stops here, as there is no document to walk.
    // Mistakes inside a valid document can give many.
    if (!ParseJson(text, doc, error)) {
        problems.push_back(error);
        return false;
    }
    return ParseDocument(doc, out, problems);
}

bool ParseBindingsFile(const std::string& path, InputBindings& out, std::vector<std::string>& problems) {
    Value doc;
    std::string error;
    if (!ParseJsonFile(path, doc, error)) {
        problems.push_back(error);
        return false;
    }
    return ParseDocument(doc, out, problems);
}

// Entries are matched by name alone and copied whole. One that is present but lists no keys counts
// as present, so a file can leave a control unbound on purpose. The numbers and the navigation
// names are not touched here.
void AddMissingBindings(InputBindings& bindings, const InputBindings& defaults, std::vector<std::string>& notes) {
    // One generic lambda serves both lists, since AxisBinding and ButtonBinding both have a
    // `name`. Each kind is looked up in its own list, so an axis and a button may share a name.
    auto has = [](const auto& list, const std::string& name) {
        return std::any_of(list.begin(), list.end(), [&](const auto& b) { return b.name == name; });
    };
    for (const AxisBinding& a : defaults.axes) {
        if (has(bindings.axes, a.name)) continue;
        notes.push_back("axes: no entry " + Quote(a.name));
        // Added at the end, so the file's own entries keep their order and their places.
        bindings.axes.push_back(a);
    }
    for (const ButtonBinding& b : defaults.buttons) {
        if (has(bindings.buttons, b.name)) continue;
        notes.push_back("buttons: no entry " + Quote(b.name));
        bindings.buttons.push_back(b);
    }
}

}  // namespace nw
