// What a game hands the program shell: its types and what the shell's reports count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nw {

struct GameSetup {
    // Registers every component and asset type the game's scenes name.
    void (*registerTypes)() = nullptr;
    // --frame-report counts the live objects carrying this tag, under this name
    // ("98 antagonists alive"); an empty tag counts nothing.
    std::string countedTag;
    std::string countedNoun = "object";
    // The scenes where a match plays: while one runs with time going, the screensaver and idle
    // sleep are held off.
    std::vector<std::string> matchScenes;
    // Draws the window's icon as size x size RGBA pixels (nullptr: no icon).
    std::vector<uint8_t> (*drawIcon)(int size) = nullptr;
};

}  // namespace nw
