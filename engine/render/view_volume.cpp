/*
 * Builds a view volume from a camera or from plain values, doing the trigonometry and the inverse
 * rotation here so that sphere tests need only dot products.
 */
#include "engine/render/view_volume.h"

#include <cmath>

#include "platform/rendering.h"

namespace nw {

ViewVolume ViewVolume::Of(const Camera& camera) {
    const Transform& t = camera.GetTransform();
    return Make(t.Position(), t.Rotation(), camera.fieldOfView, camera.aspect, camera.nearClipPlane,
                camera.farClipPlane);
}

ViewVolume ViewVolume::Make(Vec3 position, Quat rotation, float fieldOfView, float aspect, float nearPlane,
                            float farPlane) {
    ViewVolume v;
    v.eye = position;
    v.toCamera = rotation.Inverse();
    v.nearPlane = nearPlane;
    v.farPlane = farPlane;
    // Half the vertical and horizontal opening; each side plane passes through the eye.
    const float a = 0.5f * fieldOfView * kDeg2Rad;
    const float b = std::atan(std::tan(a) * aspect);
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    // Top, bottom, right, left. The normals have unit length, so a dot product is a distance in
    // metres comparable with a radius; at 90 degrees the top one is (0, 0.71, -0.71).
    v.sides[0] = {0, ca, -sa};
    v.sides[1] = {0, -ca, -sa};
    v.sides[2] = {cb, 0, -sb};
    v.sides[3] = {-cb, 0, -sb};
    return v;
}

}  // namespace nw
