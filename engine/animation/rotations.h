// Rotation arithmetic the clips and solvers run many times per body and frame: turns about the
// rig's axes in radians, blending, and the shortest turn between two directions.
#pragma once

#include <cmath>

#include "platform/math.h"

namespace nw::anim {

inline Quat RotX(float radians) { return {std::sin(radians * 0.5f), 0, 0, std::cos(radians * 0.5f)}; }
inline Quat RotY(float radians) { return {0, std::sin(radians * 0.5f), 0, std::cos(radians * 0.5f)}; }
inline Quat RotZ(float radians) { return {0, 0, std::sin(radians * 0.5f), std::cos(radians * 0.5f)}; }
// A turn of `radians` about a unit axis.
inline Quat AxisAngle(Vec3 unitAxis, float radians) {
    float s = std::sin(radians * 0.5f);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5f)};
}

// Normalised linear blend along the shorter arc: for the small angles between clips it is as good
// as a spherical one and needs no inverse cosine.
inline Quat Nlerp(Quat a, Quat b, float t) {
    if (Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

// The angle in radians between two unit directions.
inline float AngleBetween(Vec3 a, Vec3 b) { return std::acos(Clamp(Vec3::Dot(a, b), -1.0f, 1.0f)); }

// The shortest turn taking direction `from` onto direction `to` (any lengths). Opposite
// directions turn about `fallbackAxis` (a unit axis square to them); a zero vector gives none.
inline Quat FromTo(Vec3 from, Vec3 to, Vec3 fallbackAxis) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrLength() == 0 || b.SqrLength() == 0) return Quat::Identity();
    Vec3 axis = Vec3::Cross(a, b);
    float len = axis.Length();
    float angle = std::atan2(len, Vec3::Dot(a, b));
    if (len < 1e-6f) return angle < 1.0f ? Quat::Identity() : AxisAngle(fallbackAxis, angle);
    return AxisAngle(axis / len, angle);
}

}  // namespace nw::anim
