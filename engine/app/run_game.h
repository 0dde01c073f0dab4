// The program's entry: parses the command line and runs the game in the chosen mode.
//
//   nightwood                       the game, in real time
//   nightwood --headless            no window or sound, a fixed frame step, a seeded random source
//   nightwood --script FILE         drive the run from a script (with or without --headless)
//   nightwood --check               load every scene and template and report every problem
#pragma once

#include "engine/app/game_setup.h"

namespace nw {

int RunGame(int argc, char** argv, const GameSetup& game);

}  // namespace nw
