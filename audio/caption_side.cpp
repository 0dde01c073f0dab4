#include "audio/caption_side.h"

#include <cmath>

namespace nw {

namespace {
// Closer than this across the ground a sound has no side worth showing.
constexpr float kBesideMetres = 0.5f;
}  // namespace

CaptionSide SideOf(Vec3 ear, Vec3 right, Vec3 sound) {
    const Vec3 level{right.x, 0, right.z};
    const float length = level.Length();
    const Vec3 d{sound.x - ear.x, 0, sound.z - ear.z};
    if (length < 1e-4f || d.Length() < kBesideMetres) return CaptionSide::Unplaced;
    const Vec3 r = level / length;
    const Vec3 forward = Vec3::Cross(r, Vec3::Up());
    const float across = Vec3::Dot(d, r);
    const float along = Vec3::Dot(d, forward);
    if (std::fabs(along) >= std::fabs(across)) return along >= 0 ? CaptionSide::Ahead : CaptionSide::Behind;
    return across > 0 ? CaptionSide::Right : CaptionSide::Left;
}

}  // namespace nw
