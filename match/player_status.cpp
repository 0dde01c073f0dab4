#include "match/player_status.h"

#include "match/tags.h"
#include "platform/application.h"
#include "platform/time.h"
#include "settings/preference_keys.h"

namespace nw {

namespace {
constexpr float kCameraTurnRate = 5;  // fraction of the remaining turn per second
}

void PlayerStatus::GetVidadudFace() {
    GameObject* face = Scene::FindWithTag(tags::kZovozevaduFace);
    vidadudFace = face ? &face->GetTransform() : nullptr;
}

void PlayerStatus::DeleteVidadudFace() { vidadudFace.Reset(); }

void PlayerStatus::OnTriggerEnter(Collider& other) {
    if (!other.GetGameObject().CompareTag(tags::kZovozevadu)) return;
    if (CharacterController* c = Require<&PlayerStatus::controller>()) c->SetEnabled(false);
    if (Animator* m = Require<&PlayerStatus::modify>()) m->SetEnabled(false);
    catched = true;
    // The stored vibration switch off asks for no rumble at all.
    if (prefkeys::ReadInt(prefkeys::kPlayerVibration) != 0) Application::Vibrate();
    // Not required: the bench's hunt scene has no on-screen controls to hide.
    if (GameObject* p = pad.Get()) p->SetActive(false);
    else ReportAuthoringError("pad", "needs the on-screen controls object");
}

void PlayerStatus::Update() {
    if (!catched) return;
    Transform* cam = Require<&PlayerStatus::fpsCamera>();
    // With no face registered (its antagonist already gone) the camera simply stays put.
    const Transform* face = vidadudFace.Get();
    if (cam && face) {
        const Vec3 d = face->Position() - cam->Position();
        const Quat target = Quat::LookRotation(d.Normalized(), Vec3::Up());
        cam->SetRotation(Quat::Slerp(cam->Rotation(), target, Time::DeltaTime() * kCameraTurnRate));
    }
    // Asked every frame; the first request's delays decide when the lose scene comes.
    ldg = GetComponent<LoadingGame>();
    if (LoadingGame* l = ldg.Get()) l->Loading(sceneLoseName);
    else ReportAuthoringError("ldg", "needs a LoadingGame on the same object");
}

void PlayerStatus::Reflect(TypeBuilder<PlayerStatus>& t) {
    NW_FIELD(t, controller, Required("needs the player's character controller"));
    NW_FIELD(t, modify, Required("needs the animation controller to switch off"));
    NW_FIELD(t, pad);
    NW_FIELD(t, fpsCamera, Required("needs the first-person camera"));
    NW_FIELD(t, vidadudFace, FieldAccess::Runtime);
    NW_FIELD(t, catched, FieldAccess::Runtime);
    NW_FIELD(t, sceneLoseName);
    NW_FIELD(t, ldg, FieldAccess::Runtime);
    NW_METHOD(t, GetVidadudFace);
    NW_METHOD(t, DeleteVidadudFace);
}

}  // namespace nw
