// SideOf: the quarter of the ground circle, around where the player looks, that a sound comes
// from; height does not count, a sound where he stands has no side, and the camera's pitch does
// not change the answer.
#include "audio/caption_side.h"

#include <gtest/gtest.h>

#include "platform/math.h"

namespace nw::test {
namespace {

struct SideCase {
    const char* what;
    Vec3 ear;
    Vec3 right;  // the ear's right axis
    Vec3 sound;
    CaptionSide side;
};

const Vec3 kLooksNorth{1, 0, 0};   // right axis of an ear looking along +z
const Vec3 kLooksEast{0, 0, -1};   // looking along +x
const Vec3 kLooksSouth{-1, 0, 0};  // along -z

const SideCase kCases[] = {
    {"ahead", {}, kLooksNorth, {0, 0, 10}, CaptionSide::Ahead},
    {"left", {}, kLooksNorth, {-10, 0, 0}, CaptionSide::Left},
    {"right", {}, kLooksNorth, {10, 0, 0}, CaptionSide::Right},
    {"behind", {}, kLooksNorth, {0, 0, -10}, CaptionSide::Behind},
    {"just inside ahead", {}, kLooksNorth, {7, 0, 7.5f}, CaptionSide::Ahead},
    {"just past ahead, to the right", {}, kLooksNorth, {7.5f, 0, 7}, CaptionSide::Right},
    {"behind and a little left", {}, kLooksNorth, {-3, 0, -10}, CaptionSide::Behind},
    {"far below on the left", {}, kLooksNorth, {-10, -30, 1}, CaptionSide::Left},
    {"turned east: north is on the left", {}, kLooksEast, {0, 0, 10}, CaptionSide::Left},
    {"turned east: west is behind", {}, kLooksEast, {-10, 0, 0}, CaptionSide::Behind},
    {"turned south: west is on the right", {}, kLooksSouth, {-10, 0, 0}, CaptionSide::Right},
    {"an ear away from the origin", {100, 2, 50}, kLooksNorth, {90, 0, 51}, CaptionSide::Left},
    {"overhead", {}, kLooksNorth, {0.1f, 5, 0.2f}, CaptionSide::Unplaced},
    {"an ear with no level right axis", {}, {0, 1, 0}, {-10, 0, 0}, CaptionSide::Unplaced},
};

TEST(CaptionSide, EachQuarterAroundTheLineOfSight) {
    for (const SideCase& c : kCases) {
        EXPECT_EQ(SideOf(c.ear, c.right, c.sound), c.side) << c.what;
    }
}

TEST(CaptionSide, LookingUpOrDownKeepsTheSide) {
    for (float pitch : {-89.0f, -45.0f, 0.0f, 60.0f, 90.0f}) {
        SCOPED_TRACE(pitch);
        const Quat look = Quat::Euler(0, 90, 0) * Quat::Euler(pitch, 0, 0);  // turned east, pitched
        const Vec3 right = look * Vec3::Right();
        EXPECT_EQ(SideOf({}, right, {0, 0, 10}), CaptionSide::Left);
        EXPECT_EQ(SideOf({}, right, {10, 0, 0}), CaptionSide::Ahead);
    }
}

}  // namespace
}  // namespace nw::test
