// A camera's view volume worked out once: the eye, the turn into the camera's axes, the near and
// far planes and the four side planes through the eye. Testing a sphere against it is what
// Camera::SeesBox does, without the trigonometry and the inverse on every call, so a pass over
// thousands of renderers pays them once per camera.
#pragma once

#include "platform/math.h"

namespace nw {

class Camera;

struct ViewVolume {
    Vec3 eye;
    Quat toCamera;  // world to the camera's axes: +z forward, +y up
    float nearPlane = 0;
    float farPlane = 0;
    Vec3 sides[4];  // outward normals of the side planes, camera axes

    static ViewVolume Of(const Camera& camera);
    // The volume of an eye at `position` turned by `rotation` (world), with a vertical field of
    // view in degrees, an aspect (width over height) and the near and far planes.
    static ViewVolume Make(Vec3 position, Quat rotation, float fieldOfView, float aspect, float nearPlane,
                           float farPlane);
    // Whether a sphere lies at least partly inside: it is outside only when wholly beyond the
    // near or far plane or one side plane.
    bool SeesSphere(Vec3 center, float radius) const {
        Vec3 p = toCamera * (center - eye);
        if (p.z + radius < nearPlane || p.z - radius > farPlane) return false;
        for (const Vec3& n : sides) {
            if (Vec3::Dot(n, p) > radius) return false;
        }
        return true;
    }
    // A box by its bounding sphere, as Camera::SeesBox tests it.
    bool SeesBox(Vec3 center, Vec3 halfExtents) const { return SeesSphere(center, halfExtents.Length()); }
};

}  // namespace nw
