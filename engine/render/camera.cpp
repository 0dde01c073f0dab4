// Camera (platform/rendering.h): its view volume, which the visibility pass and sight tests use.
#include <cmath>

#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

bool Camera::SeesBox(Vec3 center, Vec3 halfExtents) const {
    const Transform& t = GetTransform();
    Vec3 p = t.Rotation().Inverse() * (center - t.Position());
    float r = halfExtents.Length();
    if (p.z + r < nearClipPlane || p.z - r > farClipPlane) return false;
    float a = 0.5f * fieldOfView * kDeg2Rad;
    float b = std::atan(std::tan(a) * aspect);
    // Each side plane passes through the eye; a sphere is outside when it lies wholly beyond one.
    auto beyond = [&](Vec3 n) { return Vec3::Dot(n, p) > r; };
    float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    return !(beyond({0, ca, -sa}) || beyond({0, -ca, -sa}) || beyond({cb, 0, -sb}) || beyond({-cb, 0, -sb}));
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    NW_FIELD(t, fieldOfView);
    NW_FIELD(t, nearClipPlane);
    NW_FIELD(t, farClipPlane);
    NW_FIELD(t, aspect);
    NW_FIELD(t, depth);
    NW_FIELD(t, backgroundColor);
}

}  // namespace nw
