// Drives a run from a line-based script: one command a line, '#' starts a comment.
//
//   scene NAME                    load a build-list scene now
//   seed N                        reseed the random source
//   step SECONDS                  the fixed frame step of headless runs
//   frames N                      run N frames
//   seconds S                     run frames until S seconds of real time have passed
//   gamepad connect|disconnect NAME
//   axis NAME VALUE               hold a named axis (NAME may contain spaces: "Mouse X")
//   press NAME / release NAME     hold or release a button; the edge shows on the next frame
//   touch ID down|move|up X Y     a touch at a screen position
//   mouse X Y
//   call TARGET.Method [ARG]      ARG is a number, "a string" or bare words
//   set TARGET.field VALUE
//   print TARGET.field            prints: TARGET.field = VALUE
//   expect TARGET.field OP VALUE  OP: == != < <= > >= ~= has
//                                 (~= within 0.001, or 0.1% of an expected value above 1;
//                                 has: an array element or a substring)
//   until TARGET.field OP VALUE [within SECONDS]
//   until PATH near PATH [METRES] [within SECONDS]
//                                 run frames until the expectation holds (default limit 60 s of
//                                 real time; exit 1 with the actual value when it never does)
//   face PATH at PATH             turn an object about the vertical to look at another (steering
//                                 a first-person body in scripted walks)
//   prefs set int|float KEY VALUE
//   prefs print int|float KEY DEFAULT
//
// TARGET is PATH:Component (PATH:Component[1] for the second of that type), PATH:Transform,
// PATH:GameObject, or "engine". Exit status: 0 when the script ran to its end with every expect
// met, 1 at the first failed expect, 2 at a script error (the line is named).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace nw {

class Engine;

class ScriptRunner {
public:
    // `runFrame` runs one frame in the current mode (the fixed step headless, real time
    // otherwise).
    ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err,
                 std::function<void()> runFrame);

    int RunFile(const std::string& path);
    int RunText(std::string_view text, std::string_view name);

    // Reads and writes one target.field (also used by tests).
    bool Read(std::string_view target, Value& out, std::string& error);
    bool Write(std::string_view target, const Value& value, std::string& error);

private:
    enum class Status { Ok, Failed, Error };
    Status RunLine(std::string_view line, std::string& message);
    Status RunFrames(long count, std::string& message);
    // Evaluates "TARGET.field OP VALUE": Ok when it holds, Failed when not, Error when unreadable.
    Status Check(std::string_view rest, std::string& message);
    bool Call(std::string_view target, const Value* arg, std::string& error);

    Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    std::function<void()> runFrame_;
};

}  // namespace nw
