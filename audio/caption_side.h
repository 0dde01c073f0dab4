// From which side a sound reaches the player, for its caption's mark: on the ground plane,
// relative to where he looks. Each side is a quarter of the circle, so a sound 45 degrees off
// the line of sight already reads as beside him rather than ahead.
#pragma once

#include <array>

#include "platform/math.h"
#include "platform/reflect.h"

namespace nw {

// Unplaced: a sound heard from nowhere in particular (his own breath, a sting), or one standing
// where he stands.
enum class CaptionSide { Unplaced, Ahead, Left, Right, Behind };
template <>
struct EnumNames<CaptionSide> {
    static constexpr std::array names{"Unplaced", "Ahead", "Left", "Right", "Behind"};
};

// `right` is the ear's right axis: level for a camera that does not roll, however far it looks up
// or down, which the forward axis is not (looking straight down it has no level part).
CaptionSide SideOf(Vec3 ear, Vec3 right, Vec3 sound);

}  // namespace nw
