// Running the game: frames, seconds, scene, step, seed.
#include <cmath>
#include <cstdint>

#include "engine/app/engine.h"
#include "engine/automation/script_commands.h"
#include "engine/automation/script_words.h"

namespace nw {

namespace {

// More frames than any run will see, and still exact in a double and a long.
constexpr double kMostFrames = 4611686018427387904.0;  // 2^62

// Runs a fixed number of frames. A negative count is refused in Parse, and 0 is valid and runs
// nothing.
struct Frames {
    long count = 0;
    bool Parse(std::string_view rest, std::string& message) {
        std::string why;
        // The comma expression stores the message and then yields false, so a failed parse reports
        // and returns in one statement. The handlers below use the same form.
        if (!ParseLong(rest, count, why)) return message = "frames needs a whole number: " + why, false;
        if (count < 0) return message = "frames must be 0 or more", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        s.RunFrames(count);
        return ScriptStatus::Ok;
    }
};

// Headless, the time is turned into a frame count up front; otherwise frames run until the
// engine's real-time clock has moved on far enough.
struct Seconds {
    double seconds = 0;
    bool Parse(std::string_view rest, std::string& message) {
        std::string why;
        if (!ParseDouble(rest, seconds, why)) return message = "seconds needs a number: " + why, false;
        // 0 is valid in both modes and runs no frame.
        if (seconds < 0) return message = "seconds must be 0 or more", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        // Headless, the count depends only on the script and the step, so a repeated run gets the
        // same number of frames.
        if (s.engine.Options().headless) {
            // Worked out here, where the step is known: a count no run could reach is a mistake.
            const double frames = std::round(seconds / s.engine.FrameStep());
            // Written as a negated `<=` so that a NaN lands here too. The test has to come before
            // the cast below, since casting a double that does not fit in a long is undefined.
            if (!(frames <= kMostFrames)) {
                message = "seconds " + FormatNumber(seconds) + " at a step of " + FormatNumber(s.engine.FrameStep()) +
                          " s is " + FormatNumber(frames) + " frames, more than a run counts (" +
                          FormatNumber(kMostFrames) + ")";
                return ScriptStatus::Error;
            }
            // With a step of 0.05, `seconds 2` gives 40 frames. Rounding keeps a quotient that
            // falls just under 40 from losing a frame, and a time under half a step runs none.
            s.RunFrames(static_cast<long>(frames));
            return ScriptStatus::Ok;
        }
        // The end time is fixed once, before the first frame. The clock is read again only between
        // frames, so the last frame may run past it.
        const double until = s.engine.GetClock().realtime + seconds;
        while (s.engine.GetClock().realtime < until && !s.engine.QuitRequested()) s.runFrame();
        return ScriptStatus::Ok;
    }
};

// The whole rest of the line is the name, inner spaces included. `name` is a view into the
// script's text, which outlives the handler because parsing and running happen within one call.
struct Scene {
    std::string_view name;
    bool Parse(std::string_view rest, std::string& message) {
        name = rest;
        if (name.empty()) return message = "scene needs a name", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string& message) {
        // LoadSceneNow fills in `message` itself, so its reason for a failure reaches the script's
        // error output as it is.
        return s.engine.LoadSceneNow(name, message) ? ScriptStatus::Ok : ScriptStatus::Error;
    }
};

// Sets the length of a headless frame. The value stays in the engine, so it holds for later lines
// until another `step` replaces it.
struct Step {
    double seconds = 0;
    bool Parse(std::string_view rest, std::string& message) {
        std::string why;
        if (!ParseDouble(rest, seconds, why)) return message = "step needs a number of seconds in (0, 1]: " + why, false;
        // 0 has to be refused: `seconds` divides by the step.
        if (seconds <= 0 || seconds > 1) return message = "step needs a number of seconds in (0, 1]", false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        s.engine.SetFrameStep(seconds);
        return ScriptStatus::Ok;
    }
};

struct Seed {
    long seed = 0;
    bool Parse(std::string_view rest, std::string& message) {
        std::string why;
        if (!ParseLong(rest, seed, why)) return message = "seed needs a whole number: " + why, false;
        return true;
    }
    ScriptStatus Run(ScriptSession& s, std::string&) {
        // A negative seed is accepted and wraps modulo 2^64, so -1 becomes the largest uint64_t.
        s.engine.Reseed(static_cast<uint64_t>(seed));
        return ScriptStatus::Ok;
    }
};

// The rows are in the order the help prints them. The first column has to equal the first word of
// the usage and the example, because a line is looked up by that word.
constexpr ScriptCommand kCommands[] = {
    {"frames", "frames N", "runs N frames (N is 0 or more)", "frames 60", HandlerOf<Frames>()},
    {"seconds", "seconds S",
     "headless: runs S / step frames, rounded to the nearest whole number (2.5 s at 1/60 is 150 frames); "
     "otherwise runs frames until S seconds of real time have passed. The time scale does not change the count",
     "seconds 2.5", HandlerOf<Seconds>()},
    {"scene", "scene NAME",
     "loads a build-list scene at once, between frames: its objects are created and enabled now and start in "
     "the next frame. A scene that does not load is a script error, and the current scene stays",
     "scene lose", HandlerOf<Scene>()},
    {"step", "step S", "sets the headless frame step, above 0 and at most 1. The next `seconds` converts with it",
     "step 0.05", HandlerOf<Step>()},
    {"seed", "seed N", "reseeds the random source: every later draw repeats exactly", "seed 7", HandlerOf<Seed>()},
};

}  // namespace

const ScriptCommandGroup& RunningTheGameCommands() {
    // Static because callers get a reference. The group holds only a span over kCommands, which
    // therefore has to have static storage as well.
    static const ScriptCommandGroup group{
        "Running the game", "", kCommands,
        "`frames` and `seconds` stop early, without an error, once the game has quit (`engine.quit`):\n"
        "after that they run nothing."};
    return group;
}

}  // namespace nw
