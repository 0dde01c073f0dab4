/*
 * Keeps int and float settings in memory and mirrors them in a text file of "type key value"
 * lines. Load replaces the memory with what the file yields, skipping damaged lines; the getters
 * then read memory alone. Both setters end in Set, which checks the key and has Save rewrite the
 * whole file unless nothing changed. The flag fileMatchesMemory links the two sides: while it is
 * false, even an unchanged value is written. Load belongs before the first setter call, since a
 * save writes only what is in memory. Problems are reported through Warn.
 */
#include "engine/prefs/pref_store.h"

#include "engine/core/atomic_file.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace nw {

namespace {

using namespace atomic_file;

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "the file stores 32-bit ints and floats");

// The leading '#' makes ParseFile skip this line. Other comments in the file do not survive a
// save, which writes this header and the entries only.
constexpr std::string_view kHeader = "# nightwood preferences\n";
// The store holds a few dozen short lines; a file far beyond that is not one the game wrote.
constexpr size_t kMaxFileBytes = 1 << 20;

// A fixed list, unlike isspace, does not vary with the locale and accepts negative chars.
// KeyProblem and SplitWords share it, so a key that passes the check is never split on reading.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Why a key could not survive a round trip through the file, or nothing if it can. The reader
// splits lines on whitespace, and control characters or broken UTF-8 would make the file
// something other than clean text.
std::optional<std::string_view> KeyProblem(std::string_view key) {
    if (key.empty()) {
        return "the key is empty";
    }
    size_t i = 0;
    while (i < key.size()) {
        const auto lead = static_cast<unsigned char>(key[i]);
        if (lead < 0x80) {
            if (IsSpace(key[i])) {
                return "the key contains whitespace";
            }
            if (lead < 0x20 || lead == 0x7f) {
                return "the key contains a control character";
            }
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t codePoint = 0;
        char32_t smallest = 0;
        // Bytes 0x80 to 0xbf cannot start a character, 0xc0 and 0xc1 could only begin overlong
        // forms, and anything above 0xf4 would exceed U+10FFFF. All of these reach the final else.
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            codePoint = lead & 0x1f;
            // The lowest code point that needs this many bytes; the check after decoding uses it
            // to refuse overlong forms.
            smallest = 0x80;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            codePoint = lead & 0x0f;
            smallest = 0x800;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            return "the key is not valid UTF-8";
        }
        // Refuses a key that ends inside a character before the loop reads past it. i is below the
        // size here, so the subtraction cannot wrap.
        if (key.size() - i < length) {
            return "the key is not valid UTF-8";
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(key[i + k]);
            if ((next & 0xc0) != 0x80) {
                return "the key is not valid UTF-8";
            }
            // Each following byte adds six bits: C3 A9 starts as 0x03 and becomes 0xC0 | 0x29 =
            // 0xE9.
            codePoint = (codePoint << 6) | (next & 0x3f);
        }
        // E0 80 80 decodes to 0, below 0x800, and is overlong; F4 90 80 80 gives 0x110000, past
        // the end of Unicode. The surrogate range is not valid in UTF-8 either.
        if (codePoint < smallest || codePoint > 0x10ffff ||
            (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
            return "the key is not valid UTF-8";
        }
        // U+0080 to U+009F are control characters too, but take two bytes, so the ASCII branch
        // cannot catch them.
        if (codePoint <= 0x9f) {
            return "the key contains a control character";
        }
        i += length;
    }
    return std::nullopt;
}

// Quotes text for a warning so a stray control byte cannot garble the log it ends up in.
std::string Quoted(std::string_view text) {
    constexpr std::string_view kHex = "0123456789abcdef";
    constexpr size_t kMaxShown = 64;
    std::string out = "'";
    for (size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The quote and the backslash are escaped as well, so the closing quote and real escapes
        // stay unmistakable. A newline comes out as \x0a; bytes from 0x80 up pass unchanged.
        if (c < 0x20 || c == 0x7f || c == '\'' || c == '\\') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kMaxShown) {
        out += "...";
    }
    out += '\'';
    return out;
}

bool SameValue(const std::variant<int, float>& a, const std::variant<int, float>& b) {
    // Int 1 and float 1.0 differ, so storing a key under the other type counts as a change.
    if (a.index() != b.index()) {
        return false;
    }
    if (const int* i = std::get_if<int>(&a)) {
        return *i == std::get<int>(b);
    }
    // Bitwise, so 0.0 and -0.0 count as different values.
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
}

// to_chars is locale-free, and for floats without a precision it writes the shortest text that
// reads back to the identical value.
template <typename T>
void AppendNumber(std::string& out, T value) {
    // The longest int takes 11 characters and the shortest form of a float only a few more, so the
    // conversion cannot run out of room and its error code is not tested.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

// Splits a line on whitespace. Keeps at most four words: a fourth only says there was too much.
size_t SplitWords(std::string_view line, std::array<std::string_view, 4>& words) {
    // The words are views into the line and last only as long as its text. "int  volume 7" gives
    // 3, "int a 1 2 3" stops at 4.
    size_t count = 0;
    size_t i = 0;
    while (count < words.size()) {
        while (i < line.size() && IsSpace(line[i])) {
            ++i;
        }
        // Trailing whitespace ends here, without producing an empty word.
        if (i == line.size()) {
            break;
        }
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) {
            ++i;
        }
        words[count++] = line.substr(start, i - start);
    }
    return count;
}

// Parses one value word, or says why it cannot.
std::optional<std::string> ParseValue(std::string_view word, bool isFloat,
                                      std::variant<int, float>& value) {
    const char* const first = word.data();
    const char* const last = word.data() + word.size();
    if (isFloat) {
        float parsed = 0;
        const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
        // Tested before the general error so that an overlong number gets its own message.
        if (result.ec == std::errc::result_out_of_range) {
            return "float value " + Quoted(word) + " is out of range";
        }
        // from_chars stops at the first character it cannot use, so comparing the end pointer
        // catches "1.5x".
        if (result.ec != std::errc() || result.ptr != last) {
            return "float value " + Quoted(word) + " is not a number";
        }
        // from_chars also accepts "inf" and "nan", which the store does not hold.
        if (!std::isfinite(parsed)) {
            return "float value " + Quoted(word) + " is not finite";
        }
        value = parsed;
        return std::nullopt;
    }
    int parsed = 0;
    const auto result = std::from_chars(first, last, parsed);
    if (result.ec == std::errc::result_out_of_range) {
        return "int value " + Quoted(word) + " does not fit 32 bits";
    }
    // "3.5" parses as 3 and stops at the point, so it is refused, not truncated. On each failure
    // the caller's value stays untouched.
    if (result.ec != std::errc() || result.ptr != last) {
        return "int value " + Quoted(word) + " is not a whole number";
    }
    value = parsed;
    return std::nullopt;
}

}  // namespace

PrefStore::PrefStore(std::string filePath) : path(std::move(filePath)) {}

void PrefStore::Load() {
    // An empty path means a store in memory only; Set leaves out the save for the same reason.
    if (path.empty()) {
        return;
    }
    // Cleared before reading, so after a missing or unreadable file the getters return their
    // defaults.
    entries.clear();
    // Temporaries lie beside the file a link names, where the writes go.
    std::string linkError;
    RemoveStaleTemporaries(FollowLinks(path, linkError).value_or(path));
    std::string text;
    std::string error;
    switch (ReadWholeFile(path, text, error, kMaxFileBytes)) {
    case ReadResult::Missing:
        // No file and no entries agree. The first setter call still writes, because its key is
        // new.
        fileMatchesMemory = true;
        return;
    case ReadResult::Failed:
        fileMatchesMemory = false;
        Warn(path + ": cannot read preferences (" + error + "); using defaults");
        return;
    case ReadResult::Ok:
        break;
    }
    // Compares the running count, not the size of the kept list, which stops growing at
    // kKeptWarnings.
    const size_t warningsBefore = warningCount;
    ParseFile(text);
    // A damaged line stays in the file until the next write, so the next write must happen.
    fileMatchesMemory = warningCount == warningsBefore;
}

void PrefStore::ParseFile(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Some editors put this mark first. Left in, it would stick to the first word and make even
    // the header line an unknown type.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // The keys are views into the text, which outlives this map.
    std::map<std::string_view, size_t, std::less<>> lineOfKey;
    size_t lineNumber = 0;
    while (!text.empty()) {
        // Counted before any skip, so blank and comment lines are included and the warnings show
        // the file's real line numbers.
        ++lineNumber;
        const size_t newline = text.find('\n');
        // Without a final newline, find returns npos and substr takes the rest, so the last line
        // is read too.
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        std::array<std::string_view, 4> words;
        const size_t count = SplitWords(line, words);
        // A '#' starts a comment only at the first word; "int a 1 # x" has too many words and is
        // skipped with a warning.
        if (count == 0 || words[0].starts_with('#')) {
            continue;
        }
        // This only warns; each caller must continue by itself.
        auto skip = [&](const std::string& what) {
            Warn(path + ":" + std::to_string(lineNumber) + ": " + what + "; line skipped");
        };
        const bool isFloat = words[0] == "float";
        if (!isFloat && words[0] != "int") {
            skip("unknown type " + Quoted(words[0]) + " (expected int or float)");
            continue;
        }
        // The word counts are tested step by step so that words[1] and words[2] are read only once
        // they are known to exist.
        if (count == 1) {
            skip("missing key and value");
            continue;
        }
        if (auto problem = KeyProblem(words[1])) {
            skip(std::string(*problem) + " (" + Quoted(words[1]) + ")");
            continue;
        }
        if (count == 2) {
            skip("missing value for " + Quoted(words[1]));
            continue;
        }
        if (count > 3) {
            skip("unexpected text after the value of " + Quoted(words[1]));
            continue;
        }
        Value value;
        if (auto problem = ParseValue(words[2], isFloat, value)) {
            skip(*problem);
            continue;
        }
        // Recorded only after the value has parsed, so a damaged repeat neither replaces an
        // earlier good value nor counts as an occurrence.
        const auto [seen, firstTime] = lineOfKey.try_emplace(words[1], lineNumber);
        if (!firstTime) {
            Warn(path + ":" + std::to_string(lineNumber) + ": key " + Quoted(words[1]) +
                 " repeats line " + std::to_string(seen->second) + "; this line wins");
            seen->second = lineNumber;
        }
        entries.insert_or_assign(std::string(words[1]), value);
    }
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = entries.find(key);
    if (found == entries.end()) {
        return defaultValue;
    }
    // A key stored as float gives null here and so the default; values are not converted between
    // types.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = entries.find(key);
    if (found == entries.end()) {
        return defaultValue;
    }
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PrefStore::SetFloat(std::string_view key, float value) {
    // ParseValue would reject such a value at the next Load, so it is refused before it reaches
    // the file.
    if (!std::isfinite(value)) {
        std::array<char, 64> text{};
        const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
        Warn("refused to store " + Quoted(key) + ": the value " +
             std::string(text.data(), end) + " is not finite");
        return;
    }
    Set(key, value);
}

void PrefStore::Set(std::string_view key, Value value) {
    if (auto problem = KeyProblem(key)) {
        Warn("refused to store " + Quoted(key) + ": " + std::string(*problem));
        return;
    }
    const auto found = entries.find(key);
    if (found == entries.end()) {
        entries.emplace(std::string(key), value);
    } else {
        // Some callers set every frame; an unchanged value must not cost a disk write each time.
        if (SameValue(found->second, value) && fileMatchesMemory) {
            return;
        }
        // Memory changes before the save, so the new value holds for this run even if writing
        // fails.
        found->second = value;
    }
    if (!path.empty()) {
        Save();
    }
}

void PrefStore::Save() {
    std::string text(kHeader);
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) {
            text += "int ";
            text += key;
            text += ' ';
            AppendNumber(text, *i);
        } else {
            text += "float ";
            text += key;
            text += ' ';
            AppendNumber(text, std::get<float>(value));
        }
        text += '\n';
    }
    if (auto error = ReplaceFileAtomically(path, text)) {
        // Leaves the file marked as out of step, so the next Set retries the write even for an
        // unchanged value.
        fileMatchesMemory = false;
        Warn(path + ": cannot save preferences (" + *error +
             "); the change holds only until the game closes");
        return;
    }
    fileMatchesMemory = true;
}

const std::string& PrefStore::Path() const { return path; }

const std::vector<std::string>& PrefStore::Warnings() const { return warnings; }

// Earlier messages are not replayed to a new sink; those kept can be read through Warnings. An
// empty function turns the sink off.
void PrefStore::SetWarningSink(std::function<void(const std::string&)> sink) {
    warningSink = std::move(sink);
}

void PrefStore::Warn(std::string message) {
    // Counts messages that the full list drops as well, since Load tells a damaged file by this
    // number.
    ++warningCount;
    if (warningSink) warningSink(message);
    // Comes last because it moves the message away. A full list keeps its oldest entries, while
    // the sink still gets each new message.
    if (warnings.size() < kKeptWarnings) warnings.push_back(std::move(message));
}

std::string PrefStore::DefaultPath() {
    std::string base;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative path is ignored, as the XDG rules ask; otherwise the location would depend on the
    // working directory.
    if (configHome != nullptr && configHome[0] == '/') {
        base = configHome;
    } else {
        const char* home = std::getenv("HOME");
        if (home != nullptr && home[0] != '\0') {
            base = std::string(home) + "/.config";
        } else {
            passwd entry{};
            passwd* found = nullptr;
            std::array<char, 4096> buffer{};
            // The call also returns 0 when the user has no entry, leaving found null, so both are
            // tested. The strings lie in the local buffer, so the folder is copied into base here.
            if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
                found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
                base = std::string(found->pw_dir) + "/.config";
            }
        }
    }
    // Tested before the slashes are trimmed: a base of "/" becomes empty below and still yields
    // "/nightwood/prefs.txt", while no base at all yields an empty path.
    if (base.empty()) {
        return {};
    }
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + "/nightwood/prefs.txt";
}

}  // namespace nw
