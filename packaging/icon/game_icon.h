// The game's icon, drawn from shapes rather than read from a file, so every size is sharp and
// the window, the desktop menu and the package all show the same picture.
#pragma once

#include <cstdint>
#include <vector>

namespace nw {

// The icon as `size` x `size` RGBA pixels, rows from the top; empty for a size below 1 or
// above 4096.
std::vector<uint8_t> DrawGameIcon(int size);

}  // namespace nw
