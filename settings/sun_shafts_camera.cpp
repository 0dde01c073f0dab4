/*
 * Hands the sun's transform and the colour to the first SunShafts found, once in Awake, so later
 * edits to these fields do not reach the effect.
 */
#include "settings/sun_shafts_camera.h"

namespace nw {

void SunShaftsCamera::Awake() {
    shafts = Scene::FindFirst<SunShafts>();
    // Replaces a sun assigned in the scene when both are given.
    if (useThisTransformBySun) mainSun = &GetTransform();
    SunShafts* effect = shafts.Get();
    if (!effect) {
        ReportAuthoringError("shafts", "found no SunShafts in the scene");
        return;
    }
    effect->sunTransform = mainSun;
    effect->sunColor = shaftsColor;
}

void SunShaftsCamera::Reflect(TypeBuilder<SunShaftsCamera>& t) {
    NW_FIELD(t, mainSun);
    NW_FIELD(t, useThisTransformBySun);
    NW_FIELD(t, shafts, FieldAccess::Runtime);
    NW_FIELD(t, shaftsColor);
}

}  // namespace nw
