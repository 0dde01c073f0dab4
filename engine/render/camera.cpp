// Camera (platform/rendering.h): its view volume, which the visibility pass and sight tests use.
#include "engine/render/view_volume.h"
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

bool Camera::SeesBox(Vec3 center, Vec3 halfExtents) const {
    return ViewVolume::Of(*this).SeesBox(center, halfExtents);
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
