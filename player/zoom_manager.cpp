#include "player/zoom_manager.h"

#include "platform/input.h"
#include "platform/time.h"

namespace nw {

namespace {
constexpr float kViewEaseRate = 5;  // per second
}  // namespace

void ZoomManager::Update() {
    const float dt = Time::DeltaTime();
    if (Input::GetButtonDown("ZoomPlus")) finalZoom = Lerp(finalZoom, minZoom, dt * speed);
    if (Input::GetButtonDown("ZoomLess")) finalZoom = Lerp(finalZoom, maxZoom, dt * speed);
    Camera* cam = Require<&ZoomManager::mobileCamera>();
    if (!cam) return;
    cam->fieldOfView = Lerp(cam->fieldOfView, finalZoom, dt * kViewEaseRate);
}

void ZoomManager::Reflect(TypeBuilder<ZoomManager>& t) {
    NW_FIELD(t, mobileCamera, Required("needs the camera to zoom"));
    NW_FIELD(t, finalZoom);
    NW_FIELD(t, speed);
    NW_FIELD(t, maxZoom);
    NW_FIELD(t, minZoom);
    NW_METHOD(t, FinalZoom);
}

void ApplyZoom::AplyZoomToManager(float mainZoom) {
    if (ZoomManager* z = Scene::FindFirst<ZoomManager>()) z->finalZoom = mainZoom;
}

void ApplyZoom::Reflect(TypeBuilder<ApplyZoom>& t) { NW_METHOD(t, AplyZoomToManager); }

}  // namespace nw
