/*
 * Runs a script from top to bottom. RunFile reads the text and hands it to RunText, which cuts it
 * into lines and passes those with a command to RunLine; there the first word picks the handler
 * and the rest is its argument. The first line that does not end Ok stops the run and decides the
 * exit status. The targets and the keyboard belong to the runner, so their state carries over from
 * line to line.
 */
#include "engine/automation/script_runner.h"

#include <ostream>

#include "engine/automation/script_commands.h"
#include "engine/core/atomic_file.h"
#include "engine/automation/script_words.h"

namespace nw {

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err,
                           std::function<void()> runFrame)
    : engine_(engine), out_(out), err_(err), runFrame_(std::move(runFrame)), targets_(engine) {}

ScriptStatus ScriptRunner::RunLine(std::string_view line, std::string& message) {
    auto [name, rest] = SplitWord(line);
    const ScriptCommand* command = FindScriptCommand(name);
    if (!command) {
        message = "unknown command \"" + std::string(name) + "\"";
        return ScriptStatus::Error;
    }
    // The session only borrows its parts, so a new one per line costs little; what must last
    // between lines lives in the runner.
    ScriptSession session{engine_, targets_, out_, keyboard_, runFrame_};
    return command->handler.run(session, rest, message);
}

int ScriptRunner::RunText(std::string_view text, std::string_view name) {
    size_t lineNo = 0;
    // With `<=`, a text ending in a newline yields one last empty line, which is skipped. `start`
    // then becomes size + 1 and ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(WithoutComment(text.substr(start, end - start)));
        // Counted before blank and comment lines are skipped, so the reported number matches the
        // file.
        ++lineNo;
        start = end + 1;
        if (line.empty()) continue;
        std::string message;
        const ScriptStatus s = RunLine(line, message);
        if (s == ScriptStatus::Ok) continue;
        const std::string where = std::string(name) + ":" + std::to_string(lineNo) + ": ";
        err_ << where << (s == ScriptStatus::Failed ? "expect failed: " : "script error: ") << line << "\n"
             << where << message << "\n"
             << std::flush;
        return s == ScriptStatus::Failed ? 1 : 2;
    }
    return 0;
}

int ScriptRunner::RunFile(const std::string& path) {
    // A regular file only: a folder would read as an empty script that passes, a FIFO or
    // /dev/zero as one that never ends.
    constexpr size_t kMaxScriptBytes = 8u << 20;
    std::string text;
    std::string why;
    switch (atomic_file::ReadWholeFile(path, text, why, kMaxScriptBytes)) {
        // This case supplies its own reason, then shares the report below.
        case atomic_file::ReadResult::Missing: why = "no such file"; [[fallthrough]];
        case atomic_file::ReadResult::Failed: err_ << path << ": script cannot be read: " << why << "\n" << std::flush; return 2;
        case atomic_file::ReadResult::Ok: break;
    }
    return RunText(text, path);
}

}  // namespace nw
