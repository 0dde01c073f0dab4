/*
 * Two per-frame components: one places its object at a target's position plus an offset, the other
 * switches an interface object by whether a gamepad is listed.
 */
#include "player/follow_target.h"

#include "match/tags.h"
#include "platform/input.h"

namespace nw {

void FollowTarget::Awake() {
    if (!isPalyerAsTarget) return;
    // With no tagged object found, the target set in the scene stays in use. The lookup runs only
    // here, so Update follows whatever was found at this point.
    if (GameObject* p = Scene::FindWithTag(tags::kPlayer)) target = Ref<Transform>(&p->GetTransform());
}

void FollowTarget::Update() {
    Transform* t = target.Get();
    if (!t) {
        ReportAuthoringError("target", "needs a transform to follow");
        return;
    }
    GetTransform().SetPosition(t->Position() + offset);
}

void FollowTarget::Reflect(TypeBuilder<FollowTarget>& t) {
    NW_FIELD(t, offset);
    NW_FIELD(t, target);
    NW_FIELD(t, isPalyerAsTarget);
}

void HideInterfaceWhenController::Update() {
    GameObject* ui = Require<&HideInterfaceWhenController::myInterface>();
    if (!ui) return;
    if (!Input::GetJoystickNames().empty()) ui->SetActive(false);
    if (Input::GetJoystickNames().empty()) ui->SetActive(true);
}

void HideInterfaceWhenController::Reflect(TypeBuilder<HideInterfaceWhenController>& t) {
    NW_FIELD(t, myInterface, Required("needs the touch interface to hide"));
}

}  // namespace nw
