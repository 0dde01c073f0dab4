/*
 * Writes the axes and buttons of a bindings set as JSON and reads them back over the shipped
 * defaults. AxisText and ButtonText turn each binding into BoundInputs, whose words come from
 * InputWord, and BindingsFileText joins them. ReadUserBindings merges a parsed file by name, and
 * WriteUserBindings either replaces the file or removes it when nothing differs from the defaults.
 */
#include "engine/input/bindings_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/atomic_file.h"
#include "engine/input/binding_slots.h"

namespace nw {

namespace {

// A JSON string: key names hold quotes and backslashes ("'", "\\").
std::string Json(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        // Bytes from 0x80 up pass through unchanged, which keeps UTF-8 names whole; the cast below
        // stops them from counting as negative and so as control characters.
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            out += code;
        } else out += c;
    }
    return out + "\"";
}

// `"key": ["a", "b"]` for the words of the inputs, nothing for an empty list.
void List(std::string& out, bool& first, std::string_view key, const std::vector<BoundInput>& inputs) {
    // `first` belongs to the caller and is shared by all lists of one binding, so a skipped list
    // leaves no stray comma.
    if (inputs.empty()) return;
    out += first ? " " : ", ";
    first = false;
    out += Json(key) + ": [";
    for (size_t i = 0; i < inputs.size(); ++i) out += (i ? ", " : "") + Json(InputWord(inputs[i]));
    out += "]";
}

template <class T, class Make>
std::vector<BoundInput> Inputs(const std::vector<T>& list, Make make) {
    std::vector<BoundInput> out;
    for (const T& item : list) out.push_back(make(item));
    return out;
}

BoundInput KeyOf(SDL_Scancode k) { return {BoundKind::Key, static_cast<int>(k), 1}; }
BoundInput PadOf(SDL_GameControllerButton b) { return {BoundKind::PadButton, static_cast<int>(b), 1}; }

// Gives, for example, "Horizontal": { "positive": ["D"], "negative": ["A"] }, and just {} after
// the name for an axis with nothing bound.
std::string AxisText(const AxisBinding& a) {
    std::string out = Json(a.name) + ": {";
    bool first = true;
    List(out, first, "positive", Inputs(a.positiveKeys, KeyOf));
    List(out, first, "negative", Inputs(a.negativeKeys, KeyOf));
    List(out, first, "positivePad", Inputs(a.positivePad, PadOf));
    List(out, first, "negativePad", Inputs(a.negativePad, PadOf));
    List(out, first, "sticks", Inputs(a.sticks, [](const StickSource& s) {
        return BoundInput{BoundKind::PadAxis, static_cast<int>(s.axis), s.sign};
    }));
    List(out, first, "mouse", Inputs(a.mouse, [](const MouseSource& m) {
        return BoundInput{BoundKind::MouseMotion, m.vertical ? 1 : 0, m.sign};
    }));
    return out + (first ? "}" : " }");
}

std::string ButtonText(const ButtonBinding& b) {
    std::string out = Json(b.name) + ": {";
    bool first = true;
    List(out, first, "keys", Inputs(b.keys, KeyOf));
    List(out, first, "mouse", Inputs(b.mouseButtons, [](Uint8 m) { return BoundInput{BoundKind::MouseButton, m, 1}; }));
    std::vector<BoundInput> pad = Inputs(b.padButtons, PadOf);
    // Pad buttons and triggers share one list in the file, buttons first; their words tell them
    // apart.
    for (SDL_GameControllerAxis t : b.padTriggers) pad.push_back({BoundKind::PadAxis, static_cast<int>(t), 1});
    List(out, first, "pad", pad);
    // The wheel is a single word and not an array, so it does its own separator work instead of
    // going through List.
    if (b.wheel != 0) {
        out += first ? " " : ", ";
        first = false;
        out += std::string("\"wheel\": ") + (b.wheel > 0 ? "\"up\"" : "\"down\"");
    }
    return out + (first ? "}" : " }");
}

}  // namespace

// Only the last extension is dropped, and a store path without a folder gives a bare file name.
std::string UserBindingsPath(const std::string& prefsPath) {
    if (prefsPath.empty()) return {};
    const std::filesystem::path p(prefsPath);
    return (p.parent_path() / (p.stem().string() + "-bindings.json")).string();
}

std::string BindingsFileText(const InputBindings& set) {
    std::string out = "{\n  \"axes\": {";
    // The comma goes in front of each entry but the first, since JSON allows none after the last.
    for (size_t i = 0; i < set.axes.size(); ++i) out += (i ? ",\n    " : "\n    ") + AxisText(set.axes[i]);
    out += "\n  },\n  \"buttons\": {";
    for (size_t i = 0; i < set.buttons.size(); ++i) out += (i ? ",\n    " : "\n    ") + ButtonText(set.buttons[i]);
    return out + "\n  }\n}\n";
}

// `out` is assigned only on success. Clearing `problem` first lets a caller tell a missing file
// from a damaged one.
bool ReadUserBindings(const std::string& path, const InputBindings& defaults, InputBindings& out, std::string& problem) {
    problem.clear();
    std::string text, error;
    switch (atomic_file::ReadWholeFile(path, text, error, kMaxBindingsFileBytes)) {
    case atomic_file::ReadResult::Missing: return false;
    case atomic_file::ReadResult::Failed: problem = error; return false;
    case atomic_file::ReadResult::Ok: break;
    }
    // Parsed into a set of its own, so a file that fails halfway leaves nothing behind in `out`.
    InputBindings read;
    std::vector<std::string> problems;
    if (!ParseBindingsText(text, read, problems)) {
        problem = problems.empty() ? "not a bindings file" : problems.front();
        // Three problems are reported as the first one followed by " (and 2 more)".
        if (problems.size() > 1) problem += " (and " + std::to_string(problems.size() - 1) + " more)";
        return false;
    }
    // The shipped names, in the shipped order, each from the file's first entry of that name when
    // it has one: a name the game does not read (an older or newer game's, or a hostile file's
    // thousands) is not carried, and a name given twice is taken once.
    InputBindings merged = defaults;
    // An entry from the file replaces the default binding as a whole; the lists inside the two are
    // not merged.
    auto take = [](auto& into, const auto& from) {
        for (auto& binding : into) {
            auto it = std::find_if(from.begin(), from.end(), [&](const auto& f) { return f.name == binding.name; });
            if (it != from.end()) binding = *it;
        }
    };
    take(merged.axes, read.axes);
    take(merged.buttons, read.buttons);
    out = std::move(merged);
    return true;
}

std::optional<std::string> WriteUserBindings(const std::string& path, const InputBindings& set,
                                             const InputBindings& defaults) {
    // The comparison depends on order as well as content, which suits sets from ReadUserBindings
    // because they keep the order of the defaults. Only axes and buttons are compared, as the file
    // holds nothing else.
    if (set.axes == defaults.axes && set.buttons == defaults.buttons) {
        std::error_code ec;
        // Removing a file that does not exist sets no error, so saving unchanged defaults succeeds
        // when there was never a file.
        std::filesystem::remove(path, ec);
        if (ec) return "cannot remove " + path + ": " + ec.message();
        return std::nullopt;
    }
    return atomic_file::ReplaceFileAtomically(path, BindingsFileText(set));
}

}  // namespace nw
