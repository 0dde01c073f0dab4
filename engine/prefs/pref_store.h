// The one small text file that keeps everything the game remembers between runs: 32-bit ints and
// 32-bit floats under string keys.
//
// Reads never touch the disk. Every Set rewrites the whole file through a temporary file, an fsync
// and a rename, so a crash or a kill at any moment leaves either the old or the new file, never a
// broken one. A symbolic link at the path is written through: its target is replaced and the
// link stays, so a store kept elsewhere by a link never goes stale. Nothing here throws: trouble
// becomes a warning and the game plays on with what it holds in memory. Not thread-safe; one
// owner on one thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nw {

class PrefStore {
public:
    // An empty path keeps the store in memory only (unit tests).
    explicit PrefStore(std::string path = {});

    // Replaces what is in memory with the file's entries (a missing file is an empty store). Never
    // throws and never refuses the file: an unreadable or damaged entry is skipped with one warning
    // naming the file, the line number and what was wrong, and every readable entry is kept.
    // Also removes temporary files left behind by runs that were killed mid-write.
    // Call it before the first Set: a Set writes what is in memory over whatever the file held.
    void Load();

    // A key never written, or written with the other type, gives the default back.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;

    // Last write wins, type included. The value is in memory at once and on disk before the call
    // returns; if the disk write fails it still holds for this run and a warning is recorded.
    // A key that is empty, not UTF-8, or has whitespace or control characters, and a float that is
    // not finite, could not be read back: such a Set is refused with a warning and changes nothing.
    // Setting the value a key already holds does not touch the disk again.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    const std::string& Path() const;

    // Calls `visit(key, isFloat, int value, float value)` for every entry, in key order (the
    // value of the other type is 0).
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [key, value] : entries) {
            const bool isFloat = value.index() == 1;
            visit(std::string_view(key), isFloat, isFloat ? 0 : std::get<int>(value), isFloat ? std::get<float>(value) : 0.0f);
        }
    }

    // Warnings from Load and from failed or refused writes, oldest first (each also goes to the
    // warning sink if one is set). Only the first kKeptWarnings are kept, so a run whose every
    // write fails does not grow without end; WarningCount() counts them all.
    static constexpr size_t kKeptWarnings = 64;
    const std::vector<std::string>& Warnings() const;
    size_t WarningCount() const { return warningCount; }
    void SetWarningSink(std::function<void(const std::string&)> sink);

    // $XDG_CONFIG_HOME/nightwood/prefs.txt, else $HOME/.config/nightwood/prefs.txt (an empty or
    // relative XDG_CONFIG_HOME is ignored, as the XDG rules say). Without HOME the home folder
    // comes from the user database; if even that is unknown the result is empty (memory only).
    static std::string DefaultPath();

private:
    using Value = std::variant<int, float>;

    void Set(std::string_view key, Value value);
    void Save();
    void ParseFile(std::string_view text);
    void Warn(std::string message);

    std::string path;
    // std::less<> lets string_view lookups search without building a std::string.
    std::map<std::string, Value, std::less<>> entries;
    std::vector<std::string> warnings;
    size_t warningCount = 0;
    std::function<void(const std::string&)> warningSink;
    // False when the file may differ from memory (not loaded yet, damaged, or a write failed), so
    // a Set of an unchanged value must still write.
    bool fileMatchesMemory = false;
};

}  // namespace nw
