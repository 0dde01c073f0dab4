// The tags the scenes and the game agree on.
#pragma once

#include <string_view>

namespace nw::tags {

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kZovozevadu = "Zovozevadu";
inline constexpr std::string_view kZovozevaduFace = "Zovozevadu Face";
inline constexpr std::string_view kNote = "Note";
inline constexpr std::string_view kChrouchZone = "Chrouch Zone";

}  // namespace nw::tags
