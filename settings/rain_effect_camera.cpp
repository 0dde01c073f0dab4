/*
 * Finds the LensRain once at Awake, then turns it on or off each frame by the result of a single
 * raycast.
 */
#include "settings/rain_effect_camera.h"

namespace nw {

namespace {
constexpr float kRayLength = 250;  // metres
}

void RainEffectCamera::Awake() { rainController = Scene::FindFirst<LensRain>(); }

void RainEffectCamera::Update() {
    // Without a LensRain the error is reported on every Update and no ray is cast.
    LensRain* rain = rainController.Get();
    if (!rain) {
        ReportAuthoringError("rainController", "found no LensRain in the scene");
        return;
    }
    RaycastHit hit;
    const Transform& t = GetTransform();
    // Play or Stop is called every frame, not just when the result changes; `hit` is filled but
    // not read.
    if (Physics::Raycast(t.Position(), t.Forward(), hit, kRayLength, maskTo, QueryTriggers::Collide)) rain->Play();
    else rain->Stop();
}

void RainEffectCamera::Reflect(TypeBuilder<RainEffectCamera>& t) {
    NW_FIELD(t, rainController, FieldAccess::Runtime);
    NW_FIELD(t, maskTo);
}

}  // namespace nw
