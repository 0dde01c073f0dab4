// Every type the game's scenes may name: the platform's components and assets, then the game's
// components by subsystem. Safe to call more than once.
#pragma once

namespace nw {
void RegisterGameTypes();
}
