#include "engine/render/view_volume.h"

#include <cmath>

#include "platform/rendering.h"

namespace nw {

ViewVolume ViewVolume::Of(const Camera& camera) {
    ViewVolume v;
    const Transform& t = camera.GetTransform();
    v.eye = t.Position();
    v.toCamera = t.Rotation().Inverse();
    v.nearPlane = camera.nearClipPlane;
    v.farPlane = camera.farClipPlane;
    // Half the vertical and horizontal opening; each side plane passes through the eye.
    const float a = 0.5f * camera.fieldOfView * kDeg2Rad;
    const float b = std::atan(std::tan(a) * camera.aspect);
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    v.sides[0] = {0, ca, -sa};
    v.sides[1] = {0, -ca, -sa};
    v.sides[2] = {cb, 0, -sb};
    v.sides[3] = {-cb, 0, -sb};
    return v;
}

}  // namespace nw
