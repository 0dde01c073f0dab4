/*
 * Describes the game in a GameSetup, hands it to the engine's RunGame and returns that call's
 * result as exit code.
 */
#include "engine/app/run_game.h"
#include "game/game_types.h"
#include "packaging/icon/game_icon.h"

int main(int argc, char** argv) {
    nw::GameSetup game;
    game.registerTypes = &nw::RegisterGameTypes;
    game.countedTag = "Zovozevadu";  // the antagonist's copies carry it
    game.countedNoun = "antagonist";
    game.matchScenes = {"forest"};
    game.drawIcon = &nw::DrawGameIcon;
    return nw::RunGame(argc, argv, game);
}
