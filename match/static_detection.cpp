/*
 * Turns the distance to the player into static on the StaticCamera and fear in the ScaredManager.
 * Start looks up the three scene objects this needs, and Update reports a missing one when it
 * comes to use it. OnDestroy ends both effects.
 */
#include "match/static_detection.h"

#include "match/tags.h"

namespace nw {

void StaticDetection::Start() {
    staticComponent = Ref<StaticCamera>(Scene::FindFirst<StaticCamera>());
    if (GameObject* p = Scene::FindWithTag(tags::kPlayer)) player = Ref<Transform>(p->GetTransform());
    scared = Ref<ScaredManager>(Scene::FindFirst<ScaredManager>());
}

void StaticDetection::Update() {
    Transform* p = player.Get();
    if (!p) {
        ReportAuthoringError("player", "no object tagged \"Player\" in the scene");
        return;
    }
    const float d = Vec3::Distance(GetTransform().Position(), p->Position());

    bool seen = false;
    if (SkinnedMeshRenderer* r = Require<&StaticDetection::render>()) seen = r->IsVisible();
    if (StaticCamera* cam = staticComponent.Get()) {
        // Decided anew each frame, so the static ends as soon as range or sight is lost; a missing
        // renderer counts as unseen.
        if (d <= radious && seen) cam->Interference();
        else cam->NormalMode();
    } else {
        ReportAuthoringError("staticComponent", "no StaticCamera in the scene");
    }

    // Fear needs no sight, and only a detector going away clears it.
    if (static_cast<double>(radious) / kFearDivisor >= static_cast<double>(d)) {
        if (ScaredManager* s = scared.Get()) {
            s->FeelFear();
        } else {
            ReportAuthoringError("scared", "no ScaredManager in the scene");
        }
    }
}

void StaticDetection::OnDestroy() {
    // Once destroyed, this detector has no further Update to switch the static off.
    if (StaticCamera* cam = staticComponent.Get()) cam->NormalMode();
    if (ScaredManager* s = scared.Get()) s->FeelBetter();
}

void StaticDetection::Reflect(TypeBuilder<StaticDetection>& t) {
    NW_FIELD(t, gizmoColor);
    NW_FIELD(t, radious);
    NW_FIELD(t, render, Required("needs the figure's SkinnedMeshRenderer"));
    NW_FIELD(t, player, FieldAccess::Runtime);
    NW_FIELD(t, staticComponent, FieldAccess::Runtime);
    NW_FIELD(t, scared, FieldAccess::Runtime);
}

}  // namespace nw
