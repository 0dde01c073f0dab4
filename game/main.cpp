#include "engine/automation/run_game.h"
#include "game/game_types.h"

int main(int argc, char** argv) { return nw::RunGame(argc, argv, &nw::RegisterGameTypes); }
