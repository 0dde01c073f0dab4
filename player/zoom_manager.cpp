/*
 * Button presses move only the target, while the camera closes on it a little each frame. The
 * stored view preference is read afresh each time, so a changed setting takes effect without a
 * restart.
 */
#include "player/zoom_manager.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/time.h"
#include "settings/preference_keys.h"

namespace nw {

namespace {
constexpr float kViewEaseRate = 5;  // per second
}  // namespace

void ZoomManager::Update() {
    const float dt = Time::DeltaTime();
    if (Input::GetButtonDown("ZoomPlus")) finalZoom = Lerp(finalZoom, minZoom, dt * speed);
    if (Input::GetButtonDown("ZoomLess")) finalZoom = Lerp(finalZoom, maxZoom, dt * speed);
    Camera* cam = Require<&ZoomManager::mobileCamera>();
    // The presses above are already applied, so the target moves even without a camera.
    if (!cam) return;
    cam->fieldOfView = Lerp(cam->fieldOfView, ViewTarget(), dt * kViewEaseRate);
}

float ZoomManager::ViewTarget() const {
    const float view = std::clamp(prefkeys::ReadFloat(prefkeys::kPlayerFieldOfView), kMinView, kMaxView);
    // Keeps a zero or negative baseView out of the division below.
    if (!(baseView > 0)) return finalZoom;
    // With finalZoom 50, a stored view of 90 and baseView 60 this gives 75.
    return std::clamp(finalZoom * view / baseView, 1.0f, 179.0f);
}

void ZoomManager::Reflect(TypeBuilder<ZoomManager>& t) {
    NW_FIELD(t, mobileCamera, Required("needs the camera to zoom"));
    NW_FIELD(t, finalZoom);
    NW_FIELD(t, speed);
    NW_FIELD(t, maxZoom);
    NW_FIELD(t, minZoom);
    NW_FIELD(t, baseView);
    NW_METHOD(t, FinalZoom);
}

void ApplyZoom::AplyZoomToManager(float mainZoom) {
    if (ZoomManager* z = Scene::FindFirst<ZoomManager>()) z->finalZoom = mainZoom;
}

void ApplyZoom::Reflect(TypeBuilder<ApplyZoom>& t) { NW_METHOD(t, AplyZoomToManager); }

}  // namespace nw
