// What a game hands the program shell: its types and what the shell's reports count.
#pragma once

#include <string>

namespace nw {

struct GameSetup {
    // Registers every component and asset type the game's scenes name.
    void (*registerTypes)() = nullptr;
    // --frame-report counts the live objects carrying this tag, under this name
    // ("98 antagonists alive"); an empty tag counts nothing.
    std::string countedTag;
    std::string countedNoun = "object";
};

}  // namespace nw
