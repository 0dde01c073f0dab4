// The program's entry: parses the command line and runs the game in the chosen mode.
//
//   nightwood                       the game, in real time
//   nightwood --headless            no window or sound, a fixed frame step, a seeded random source
//   nightwood --script FILE         drive the run from a script (with or without --headless)
//   nightwood --check               load every scene and template and report every problem
#pragma once

namespace nw {

// Registers every component and asset type; the game passes its own list.
using RegisterTypesFn = void (*)();

int RunGame(int argc, char** argv, RegisterTypesFn registerTypes);

}  // namespace nw
